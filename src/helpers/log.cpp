/*
 * Writes debug lines to one logging category and prepares addresses for it by removing credentials
 * from the host part and the query.
 */
#include "helpers/log.h"

#include <QUrl>

Q_LOGGING_CATEGORY(lumaroLog, "lumaro")

void writeLog(const QString &line)
{
    // Without noquote, QDebug would add quotation marks and escape characters.
    qCDebug(lumaroLog).noquote() << line;
}

QString addressForLog(const QUrl &url)
{
    QString text = url.adjusted(QUrl::RemoveUserInfo).toString(QUrl::FullyEncoded);
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    if (queryStart < 0)
        return text;
    for (qsizetype at = text.indexOf(QLatin1String("password="), queryStart); at >= 0;
         at = text.indexOf(QLatin1String("password="), at + 1)) {
        const QChar before = text.at(at - 1);
        // Only a whole parameter name counts, so "oldpassword=" is left alone.
        if (before != QLatin1Char('?') && before != QLatin1Char('&'))
            continue;
        const qsizetype valueStart = at + 9;
        qsizetype valueEnd = text.indexOf(QLatin1Char('&'), valueStart);
        const qsizetype fragment = text.indexOf(QLatin1Char('#'), valueStart);
        if (valueEnd < 0 || (fragment >= 0 && fragment < valueEnd))
            valueEnd = fragment < 0 ? text.size() : fragment;
        // "?password=abc&x=1" becomes "?password=&x=1"; the search then goes on for further
        // occurrences.
        text.remove(valueStart, valueEnd - valueStart);
    }
    return text;
}
