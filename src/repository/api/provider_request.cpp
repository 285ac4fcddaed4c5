/*
 * Builds the provider's request addresses and runs the reading of its answers one after another on
 * a single worker thread.
 */
#include "repository/api/provider_request.h"

#include "repository/models/record_lists.h"

#include <QtConcurrentRun>

QUrl playerApiUrl(const QString &serverUrl, const QueryParameters &parameters)
{
    QByteArray query;
    for (const auto &[key, value] : parameters) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    // The query is already encoded, so it is appended to an encoded address: the value "a+b" goes
    // out as "a%2Bb".
    return QUrl::fromEncoded(QUrl(serverUrl + QStringLiteral("/player_api.php")).toEncoded() + '?' +
                             query);
}

QThreadPool &answerReadingThread()
{
    // Never destroyed: a pool's destructor would wait for a reading at exit.
    static QThreadPool *const thread = [] {
        auto *pool = new QThreadPool;
        // One thread turns the pool into a queue.
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *thread;
}

QFuture<void> readOnAnswerThread(std::function<void()> reading)
{
    return QtConcurrent::run(&answerReadingThread(), [reading = std::move(reading)] {
        reading();
        releaseLargeReaderBuffers();
    });
}
