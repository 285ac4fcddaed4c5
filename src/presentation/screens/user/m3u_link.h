#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What a playlist link gives for the sign-in inputs.
struct M3uAccount
{
    QString username;
    QString password;
    QString serverUrl;
};

// Takes the account out of an M3U playlist link
// ("http://host:8080/get.php?username=u&password=p&type=m3u"). Nothing for a
// link without an http or https scheme and a host, or whose path does not
// begin with "/". Query values are read as a provider's panel reads them:
// percent escapes resolved, "+" a blank, the first of repeated parameters; a
// missing one gives "null". The server address keeps the scheme, the host and
// a port other than the scheme's default.
[[nodiscard]] std::optional<M3uAccount> convertM3uLink(const QString &link);

// "scheme://host:port", the port stated or the scheme's default: what the
// debug log may say about a link (never its user part or its query).
[[nodiscard]] QString m3uLinkAddress(const QString &link);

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
