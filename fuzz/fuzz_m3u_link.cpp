// Pasted playlist links: the account taken out of one, and the address the log
// may show of it. The log's address never carries the link's query or user
// part, and an accepted link always gives a server address of its own kind.

#include "fuzz_support.h"

#include "presentation/screens/user/m3u_link.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view bytes = inputText(data, size);
    const QString link = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const std::optional<M3uAccount> account = convertM3uLink(link);
    const QString logged = m3uLinkAddress(link);
    if (account.has_value() == logged.isEmpty())
        propertyFailed("a link is accepted exactly when the log may name it", logged.toStdString(),
                       link.toStdString());
    if (!account)
        return 0;
    if (!account->serverUrl.startsWith(QLatin1String("http://")) &&
        !account->serverUrl.startsWith(QLatin1String("https://")))
        propertyFailed("the server address is a web address", account->serverUrl.toStdString(),
                       "http:// or https://");
    for (const QString &part : {logged, account->serverUrl})
        if (part.contains(QLatin1Char('?')) || part.contains(QLatin1Char('@')))
            propertyFailed("no query or user part outside the inputs", part.toStdString(),
                           "scheme://host[:port]");
    return 0;
}
