#pragma once

#include <QString>

#include <optional>

// What a playlist link gives for the sign-in inputs.
struct M3uAccount
{
    QString username;
    QString password;
    QString serverUrl;
};

// Takes the account out of an M3U playlist link
// ("http://host:8080/get.php?username=u&password=p&type=m3u"), blanks and line
// breaks around it dropped. Nothing for a
// link without an http or https scheme and a host, or whose path does not
// begin with "/". Query values are read as a provider's panel reads them:
// percent escapes resolved, "+" a blank, the first of repeated parameters; a
// missing one gives "null". The server address keeps the scheme, the host and
// a port other than the scheme's default.
[[nodiscard]] std::optional<M3uAccount> convertM3uLink(const QString &link);

// "scheme://host:port", the port stated or the scheme's default: what the
// debug log may say about a link (never its user part or its query).
[[nodiscard]] QString m3uLinkAddress(const QString &link);
