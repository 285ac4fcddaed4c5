#include "repository/api/http_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

} // namespace

QNetworkAccessManager &httpClient()
{
    static QNetworkAccessManager *const client = new QNetworkAccessManager;
    return *client;
}

QCoro::Task<HttpAnswer> httpGet(QUrl url, std::chrono::seconds idleTimeout)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw HttpError("only http and https addresses can be requested");

    QNetworkRequest request(url);
    request.setTransferTimeout(int(std::chrono::milliseconds(idleTimeout).count()));
    // The body is taken as it arrives: reading a large one at the end would
    // copy it on the UI thread in one go.
    QByteArray body;
    std::unique_ptr<QNetworkReply> reply(httpClient().get(request));
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(),
                     [&body, from = reply.get()] { takeArrived(*from, body); });
    co_await reply.get();

    if (reply->error() != QNetworkReply::NoError)
        throw HttpError(describeFailure(*reply, url).toStdString());
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    takeArrived(*reply, body);
    answer.body = std::move(body);
    answer.finalUrl = reply->url();
    co_return answer;
}
