#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkReply;

// Follows the redirects of an https stream address before libmpv opens it:
// libmpv would follow one to plain http and send the password in clear. Qt's
// client refuses such a hop without contacting the http server. A hop that
// cannot be reached or whose certificate is not trusted ends the check there:
// libmpv meets the same failure and reports it as usual. Deleting the check
// abandons it.
class HttpsRedirectCheck : public QObject
{
    Q_OBJECT

public:
    // Starts at once. caFile as in MediaPlayerOptions; userAgent: libmpv's,
    // for the server to see the same client twice.
    HttpsRedirectCheck(QString address, const QString &caFile, const QByteArray &userAgent,
                       QObject *parent = nullptr);

signals:
    // The address to open: the given one when nothing redirected, else where
    // the redirects ended. Empty when one of them left https.
    void finished(const QString &address);

private:
    void settle();

    QString m_address;
    QUrl m_requested;
    QNetworkReply *m_reply = nullptr;
};
