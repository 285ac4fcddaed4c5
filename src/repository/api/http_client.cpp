#include "repository/api/http_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QThread>
#include <QTimer>
#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace {

// The error text with every spelling of the requested address cut to its
// path, so that no query value reaches a log line.
QString describeFailure(const QNetworkReply &reply, const QUrl &requested)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason =
            reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return QStringLiteral("HTTP status %1%2")
            .arg(status)
            .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason);
    }
    QString text = reply.errorString();
    const QString withoutQuery =
        requested.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
            .toString();
    for (const QUrl &url : {requested, reply.url()}) {
        text.replace(url.toString(), withoutQuery);
        text.replace(QString::fromUtf8(url.toEncoded()), withoutQuery);
        text.replace(url.toDisplayString(), withoutQuery);
    }
    if (reply.error() == QNetworkReply::OperationCanceledError ||
        reply.error() == QNetworkReply::TimeoutError)
        text = QStringLiteral("no data received in time (%1)").arg(text);
    return text;
}

// "16 MiB", "1 KiB", "100 bytes": sizes of the limits as failure texts give them.
QString sizeText(qint64 bytes)
{
    constexpr qint64 kib = 1024;
    if (bytes >= kib * kib && bytes % (kib * kib) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (kib * kib));
    if (bytes >= kib && bytes % kib == 0)
        return QStringLiteral("%1 KiB").arg(bytes / kib);
    return QStringLiteral("%1 bytes").arg(bytes);
}

constexpr qint64 readBufferSize = 1024 * 1024;

int milliseconds(std::chrono::seconds duration)
{
    return int(std::chrono::milliseconds(duration).count());
}

// Failures of the connection (codes 1-199), not of an answer the server gave.
bool isWithoutAnswer(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
           error != QNetworkReply::TooManyRedirectsError &&
           error != QNetworkReply::InsecureRedirectError;
}

// The client's own thread. Answers are received there: a large list is tens
// of MB, which the UI thread took a quarter of a second to copy in. It ends
// with the application object; the client and any replies left are let go of
// with the process, as they were when the client ran on the UI thread.
QThread &clientThread();

void stopClientThread()
{
    QThread &thread = clientThread();
    thread.quit();
    // A thread that does not end in time is left to the exit.
    thread.wait(QDeadlineTimer(2000));
}

QThread &clientThread()
{
    static QThread *const thread = [] {
        auto *created = new QThread;
        created->setObjectName(QStringLiteral("HTTP client"));
        return created;
    }();
    if (!thread->isRunning() && QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread()) {
        thread->start();
        qAddPostRoutine(stopClientThread);
    }
    return *thread;
}

// What a request ended with, as the client's thread found it.
struct Outcome
{
    enum class Failure {
        None,
        Unanswered, // ServerUnreachable
        Refused,    // HttpError
    };

    HttpAnswer answer;
    Failure failure = Failure::None;
    std::string description;
};

// One GET on the client's thread, from the request to its outcome. Made on
// the caller's thread and moved to the client's; it goes once its outcome is
// given, and its reply with it, after the reply has finished with its own
// events (a reply that ran out of time or was aborted still posts events to
// itself).
class Transfer : public QObject
{
public:
    Transfer(QUrl url, AnswerLimits limits) : m_url(std::move(url)), m_limits(limits)
    {
        m_outcome.start();
    }

    // Caller's thread, before start().
    [[nodiscard]] QFuture<Outcome> outcome() { return m_outcome.future(); }

    // Client's thread.
    void start()
    {
        QNetworkRequest request(m_url);
        request.setTransferTimeout(milliseconds(m_limits.deadlines.idle));
        m_reply = httpClient().get(request);
        m_reply->setParent(this);
        // Unbounded, Qt's reader takes in a chunked answer for as long as the
        // server sends faster than it hands the body on: bounded, it reads
        // no further until the body taken so far is passed on, so the
        // largest body is checked before more of it is in memory.
        m_reply->setReadBufferSize(readBufferSize);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &Transfer::checkAnnouncedSize);
        connect(m_reply, &QNetworkReply::readyRead, this, &Transfer::takeArrived);
        connect(m_reply, &QNetworkReply::finished, this, &Transfer::finish);
        auto *deadline = new QTimer(this);
        deadline->setSingleShot(true);
        connect(deadline, &QTimer::timeout, this, [this] { stop(m_pastDeadline); });
        deadline->start(milliseconds(m_limits.deadlines.total));
        const MinimumRate &rate = m_limits.deadlines.minimumRate;
        if (rate.window.count() > 0) {
            m_rateCheck = new QTimer(this);
            m_rateCheck->setInterval(milliseconds(rate.window));
            connect(m_rateCheck, &QTimer::timeout, this, &Transfer::checkRate);
        }
    }

    // Client's thread.
    void abort()
    {
        if (m_reply)
            m_reply->abort();
    }

private:
    void stop(bool &reason)
    {
        reason = true;
        m_reply->abort();
    }

    void checkAnnouncedSize()
    {
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > m_limits.largestBody)
            stop(m_tooLarge);
        else if (announced > 0 && m_body.isEmpty())
            m_body.reserve(qsizetype(announced));
    }

    // Appends what has arrived to the body, copied once, unless it would
    // grow beyond the largest body.
    void takeArrived()
    {
        if (m_tooLarge)
            return;
        const qint64 available = m_reply->bytesAvailable();
        if (m_body.size() + available > m_limits.largestBody) {
            stop(m_tooLarge);
            return;
        }
        // The rate counts from the answer's first bytes: a provider may take
        // long to build a list before it sends anything.
        if (m_received == 0 && available > 0 && m_rateCheck)
            m_rateCheck->start();
        const qsizetype kept = m_body.size();
        m_body.resize(kept + qsizetype(available));
        const qint64 read = m_reply->read(m_body.data() + kept, m_body.size() - kept);
        m_body.resize(kept + qsizetype(std::max<qint64>(read, 0)));
        m_received += std::max<qint64>(read, 0);
    }

    void checkRate()
    {
        if (m_received - m_receivedAtLastCheck < m_limits.deadlines.minimumRate.bytes)
            stop(m_tooSlow);
        m_receivedAtLastCheck = m_received;
    }

    [[nodiscard]] std::string limitPassed() const
    {
        if (m_pastDeadline)
            return QStringLiteral("no complete answer within %1 s")
                .arg(m_limits.deadlines.total.count())
                .toStdString();
        if (m_tooSlow) {
            const MinimumRate &rate = m_limits.deadlines.minimumRate;
            return QStringLiteral("the answer came too slowly: less than %1 within %2 s")
                .arg(sizeText(rate.bytes))
                .arg(rate.window.count())
                .toStdString();
        }
        return {};
    }

    void finish()
    {
        if (m_given)
            return;
        if (m_rateCheck)
            m_rateCheck->stop();
        const QNetworkReply::NetworkError error = m_reply->error();
        // What came with the end counts against the largest body too.
        if (error == QNetworkReply::NoError)
            takeArrived();
        Outcome outcome;
        if (const std::string passed = limitPassed(); !passed.empty()) {
            outcome.failure = Outcome::Failure::Unanswered;
            outcome.description = passed;
        } else if (m_tooLarge) {
            outcome.failure = Outcome::Failure::Refused;
            outcome.description =
                QStringLiteral("the answer is larger than %1, the most this request reads")
                    .arg(sizeText(m_limits.largestBody))
                    .toStdString();
        } else if (isWithoutAnswer(error)) {
            outcome.failure = Outcome::Failure::Unanswered;
            outcome.description = describeFailure(*m_reply, m_url).toStdString();
        } else if (error != QNetworkReply::NoError) {
            outcome.failure = Outcome::Failure::Refused;
            outcome.description = describeFailure(*m_reply, m_url).toStdString();
        } else {
            outcome.answer.status =
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            outcome.answer.body = std::move(m_body);
            outcome.answer.finalUrl = m_reply->url();
        }
        m_outcome.addResult(std::move(outcome));
        m_outcome.finish();
        m_given = true;
        deleteLater();
    }

    QUrl m_url;
    AnswerLimits m_limits;
    QPromise<Outcome> m_outcome;
    bool m_given = false;
    QNetworkReply *m_reply = nullptr;
    QByteArray m_body;
    QTimer *m_rateCheck = nullptr;
    qint64 m_received = 0;
    qint64 m_receivedAtLastCheck = 0;
    bool m_pastDeadline = false;
    bool m_tooSlow = false;
    bool m_tooLarge = false;
};

} // namespace

void RequestCancellation::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    emit cancelled();
}

QNetworkAccessManager &httpClient()
{
    static QNetworkAccessManager *const client = [] {
        auto *made = new QNetworkAccessManager;
        made->moveToThread(&clientThread());
        return made;
    }();
    return *client;
}

QCoro::Task<HttpAnswer> httpGet(QUrl url, AnswerLimits limits,
                                std::shared_ptr<RequestCancellation> cancellation)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw HttpError("only http and https addresses can be requested");
    if (cancellation && cancellation->isCancelled())
        throw HttpError("the request was cancelled");

    auto *transfer = new Transfer(url, limits);
    // Queued to the client's thread, after the start.
    if (cancellation)
        QObject::connect(cancellation.get(), &RequestCancellation::cancelled, transfer,
                         &Transfer::abort);
    QFuture<Outcome> transferring = transfer->outcome();
    transfer->moveToThread(&clientThread());
    QMetaObject::invokeMethod(transfer, &Transfer::start, Qt::QueuedConnection);
    // Awaited without a copy: the body is taken out whole below.
    co_await QFuture<void>(transferring);
    Outcome outcome = transferring.takeResult();

    if (cancellation && cancellation->isCancelled())
        throw HttpError("the request was cancelled");
    switch (outcome.failure) {
    case Outcome::Failure::Unanswered:
        throw ServerUnreachable(outcome.description);
    case Outcome::Failure::Refused:
        throw HttpError(outcome.description);
    case Outcome::Failure::None:
        break;
    }
    co_return std::move(outcome.answer);
}
