#pragma once

#include <QObject>
#include <QUrl>

// Hands outside web addresses to the desktop's default handler. Only http and
// https leave the application: any other scheme could start a program.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // False, with one debug line, for an address that is not http or https
    // or that the desktop could not open.
    Q_INVOKABLE bool open(const QUrl &url) const;
};
