#include "repository/api/http_client.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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
    std::unique_ptr<QNetworkReply> reply(httpClient().get(request));
    co_await reply.get();

    if (reply->error() != QNetworkReply::NoError)
        throw HttpError(describeFailure(*reply, url).toStdString());
    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.finalUrl = reply->url();
    co_return answer;
}
