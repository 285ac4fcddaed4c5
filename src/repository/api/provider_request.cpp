#include "repository/api/provider_request.h"

#include "repository/models/json.h"

QUrl playerApiUrl(const QString &serverUrl, const QueryParameters &parameters)
{
    QByteArray query;
    for (const auto &[key, value] : parameters) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return QUrl::fromEncoded(QUrl(serverUrl + QStringLiteral("/player_api.php")).toEncoded() + '?' +
                             query);
}

QString withoutPassword(const QUrl &url)
{
    QString text = url.toString(QUrl::FullyEncoded);
    const qsizetype queryStart = text.indexOf(QLatin1Char('?'));
    if (queryStart < 0)
        return text;
    for (qsizetype at = text.indexOf(QLatin1String("password="), queryStart); at >= 0;
         at = text.indexOf(QLatin1String("password="), at + 1)) {
        const QChar before = text.at(at - 1);
        if (before != QLatin1Char('?') && before != QLatin1Char('&'))
            continue;
        const qsizetype valueStart = at + 9;
        qsizetype valueEnd = text.indexOf(QLatin1Char('&'), valueStart);
        const qsizetype fragment = text.indexOf(QLatin1Char('#'), valueStart);
        if (valueEnd < 0 || (fragment >= 0 && fragment < valueEnd))
            valueEnd = fragment < 0 ? text.size() : fragment;
        text.remove(valueStart, valueEnd - valueStart);
    }
    return text;
}

QThreadPool &answerReadingThread()
{
    // Never destroyed: a pool's destructor would wait for a reading at exit.
    static QThreadPool *const thread = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *thread;
}

void readOnAnswerThread(std::function<void()> reading)
{
    answerReadingThread().start([reading = std::move(reading)] {
        reading();
        releaseLargeThreadBuffers();
    });
}
