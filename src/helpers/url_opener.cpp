/*
 * Hands http and https addresses with a host to the desktop's handler and refuses the rest.
 * Failures log just the scheme or host, not the full address.
 */
#include "helpers/url_opener.h"

#include "helpers/log.h"

#include <QDesktopServices>

bool UrlOpener::open(const QUrl &url) const
{
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        writeLog(QStringLiteral("Not a web address: ") + scheme);
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        writeLog(QStringLiteral("No handler opened ") + url.host());
        return false;
    }
    return true;
}
