#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The sign-in screen's reading of a pasted playlist link.
class M3uLinkReader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {username, password, serverUrl}; empty for a link that is not accepted.
    // Writes the link's address, or that it is no address, to the debug log.
    Q_INVOKABLE [[nodiscard]] QVariantMap read(const QString &link) const;
};
