/*
 * Splits a pasted playlist link into sign-in values and, separately, into a short address for the
 * log. Both public functions start from playlistUrl(), so they accept the same links, and both
 * build a new QUrl from chosen parts, which leaves user info, path and query out of the address.
 */
#include "presentation/screens/user/m3u_link.h"

#include <QStringList>
#include <QUrl>

namespace {

int defaultPort(const QString &scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

std::optional<QUrl> playlistUrl(const QString &link)
{
    // A pasted link often brings a blank or a line break along.
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        !url.path().startsWith(QLatin1Char('/')))
        return std::nullopt;
    return url;
}

// Form decoding of one key or value: "+" is a blank, then percent escapes.
QString formDecoded(QStringView encoded)
{
    QByteArray bytes = encoded.toUtf8();
    // Has to come before the percent decoding: "%2B" must end as a plus sign, not as a blank.
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

QString queryValue(const QUrl &url, QStringView name)
{
    // Split while still encoded, so an escaped separator stays inside its value: "password=a%26b"
    // gives "a&b".
    const QString query = url.query(QUrl::FullyEncoded);
    for (QStringView pair : QStringView(query).split(QLatin1Char('&'))) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QStringView key = equals < 0 ? pair : pair.left(equals);
        // A key without "=" counts as present and gives an empty string, not "null".
        if (formDecoded(key) == name)
            return equals < 0 ? QString() : formDecoded(pair.mid(equals + 1));
    }
    return QStringLiteral("null");
}

} // namespace

std::optional<M3uAccount> convertM3uLink(const QString &link)
{
    const std::optional<QUrl> url = playlistUrl(link);
    if (!url)
        return std::nullopt;
    QUrl server;
    server.setScheme(url->scheme());
    server.setHost(url->host());
    // -1 means that no port was stated. Port 443 is dropped for https but kept for http.
    if (url->port() != -1 && url->port() != defaultPort(url->scheme()))
        server.setPort(url->port());
    return M3uAccount{queryValue(*url, u"username"), queryValue(*url, u"password"),
                      server.toString()};
}

QString m3uLinkAddress(const QString &link)
{
    const std::optional<QUrl> url = playlistUrl(link);
    if (!url)
        return {};
    QUrl address;
    address.setScheme(url->scheme());
    address.setHost(url->host());
    return address.toString() + QLatin1Char(':') +
           QString::number(url->port(defaultPort(url->scheme())));
}
