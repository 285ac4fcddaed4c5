#include "platform/https_redirect_check.h"

#include "helpers/log.h"
#include "platform/media_engine.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <utility>

HttpsRedirectCheck::HttpsRedirectCheck(QString address, const QString &caFile,
                                       const QByteArray &userAgent, QObject *parent)
    : QObject(parent), m_address(std::move(address)), m_requested(m_address)
{
    QNetworkRequest request(m_requested);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(
        static_cast<int>(std::chrono::milliseconds(MediaEngine::kNetworkTimeout).count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    if (!caFile.isEmpty()) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(QSslCertificate::fromPath(caFile));
        request.setSslConfiguration(tls);
    }
    // A child: deleting the check aborts the request.
    auto *network = new QNetworkAccessManager(this);
    m_reply = network->get(request);
    // GET as libmpv asks, dropped once the headers of the last hop are in.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpsRedirectCheck::settle);
    connect(m_reply, &QNetworkReply::finished, this, &HttpsRedirectCheck::settle);
}

void HttpsRedirectCheck::settle()
{
    // The headers of a hop Qt is about to follow, or to refuse.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_reply->isFinished() && status / 100 == 3 && m_reply->hasRawHeader("Location"))
        return;
    m_reply->disconnect(this);
    // The last address reached, or the http one a refused hop pointed to.
    const QUrl reached = m_reply->url();
    const bool leftHttps = m_reply->error() == QNetworkReply::InsecureRedirectError;
    m_reply->abort();
    if (leftHttps) {
        writeLog(QStringLiteral("stream refused: redirected from https to %1")
                     .arg(reached
                              .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                                        QUrl::RemoveQuery | QUrl::RemoveFragment)
                              .toString()));
        emit finished(QString());
    } else {
        emit finished(reached == m_requested ? m_address : reached.toString(QUrl::FullyEncoded));
    }
}
