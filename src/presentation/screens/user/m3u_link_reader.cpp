/*
 * Hands a pasted link to convertM3uLink() and passes the account to QML as a map, logging a
 * refusal or the link's address.
 */
#include "presentation/screens/user/m3u_link_reader.h"

#include "helpers/log.h"
#include "presentation/screens/user/m3u_link.h"

QVariantMap M3uLinkReader::read(const QString &link) const
{
    const std::optional<M3uAccount> account = convertM3uLink(link);
    if (!account) {
        writeLog(QStringLiteral("this text is not url!!"));
        return {};
    }
    // The link itself stays out of the log, as its query can carry the password.
    writeLog(m3uLinkAddress(link));
    return {{QStringLiteral("username"), account->username},
            {QStringLiteral("password"), account->password},
            {QStringLiteral("serverUrl"), account->serverUrl}};
}
