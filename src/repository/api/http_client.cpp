#include "repository/api/http_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>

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

// Room for what the server announces, up to a size no answer of ours reaches.
constexpr qint64 largestAnnouncedBody = qint64(512) * 1024 * 1024;

// Appends what has arrived to body, copied once.
void takeArrived(QNetworkReply &reply, QByteArray &body)
{
    if (body.isEmpty()) {
        const qint64 announced = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > 0 && announced <= largestAnnouncedBody)
            body.reserve(qsizetype(announced));
    }
    const qsizetype kept = body.size();
    body.resize(kept + qsizetype(reply.bytesAvailable()));
    const qint64 read = reply.read(body.data() + kept, body.size() - kept);
    body.resize(kept + qsizetype(std::max<qint64>(read, 0)));
}

// A reply that ran out of time or was aborted still posts events to itself
// (and has its connection closed) after it reports that it finished, where
// its awaiting coroutine resumes.
struct DeleteReplyLater
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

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
    static QNetworkAccessManager *const client = new QNetworkAccessManager;
    return *client;
}

QCoro::Task<HttpAnswer> httpGet(QUrl url, RequestDeadlines deadlines,
                                std::shared_ptr<RequestCancellation> cancellation)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw HttpError("only http and https addresses can be requested");
    if (cancellation && cancellation->isCancelled())
        throw HttpError("the request was cancelled");

    QNetworkRequest request(url);
    request.setTransferTimeout(milliseconds(deadlines.idle));
    // The body is taken as it arrives: reading a large one at the end would
    // copy it on the UI thread in one go.
    // Shared with the reply, which outlives this frame a little.
    const auto body = std::make_shared<QByteArray>();
    const std::unique_ptr<QNetworkReply, DeleteReplyLater> reply(httpClient().get(request));
    QNetworkReply *const sent = reply.get();
    QObject::connect(sent, &QNetworkReply::readyRead, sent,
                     [body, sent] { takeArrived(*sent, *body); });
    bool pastDeadline = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, sent, [&pastDeadline, sent] {
        pastDeadline = true;
        sent->abort();
    });
    deadline.start(milliseconds(deadlines.total));
    if (cancellation)
        QObject::connect(cancellation.get(), &RequestCancellation::cancelled, sent,
                         &QNetworkReply::abort);
    co_await sent;
    deadline.stop();

    if (cancellation && cancellation->isCancelled())
        throw HttpError("the request was cancelled");
    if (pastDeadline)
        throw ServerUnreachable(QStringLiteral("no complete answer within %1 s")
                                    .arg(deadlines.total.count())
                                    .toStdString());
    if (isWithoutAnswer(sent->error()))
        throw ServerUnreachable(describeFailure(*sent, url).toStdString());
    if (sent->error() != QNetworkReply::NoError)
        throw HttpError(describeFailure(*sent, url).toStdString());
    HttpAnswer answer;
    answer.status = sent->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    takeArrived(*sent, *body);
    answer.body = std::move(*body);
    answer.finalUrl = sent->url();
    co_return answer;
}
