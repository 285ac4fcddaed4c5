#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;

// The one HTTP client of the process, with the client's default settings
// (redirects followed unless they lead from https to http). It lives on a
// thread of its own, where answers are received: only that thread may call it.
QNetworkAccessManager &httpClient();

struct HttpAnswer
{
    int status = 0;
    QByteArray body;
    QUrl finalUrl; // the address that answered, after redirects
};

// A failed request. The description never carries the request's query (where
// the credentials travel).
class HttpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// No answer came at all: the connection failed or the deadline passed.
class ServerUnreachable : public HttpError
{
public:
    using HttpError::HttpError;
};

// Once an answer has begun, at least `bytes` must arrive within every
// `window`. A zero window sets no minimum.
struct MinimumRate
{
    qint64 bytes = 0;
    std::chrono::seconds window{0};
};

struct RequestDeadlines
{
    // Nothing arrived for this long: the server is gone.
    std::chrono::seconds idle;
    // The whole answer is not in by then: a server that trickles must not
    // hold a screen either.
    std::chrono::seconds total;
    // A server that trickles is given up on long before the total deadline.
    MinimumRate minimumRate{};
};

// What one request may take: its deadlines and the largest body it reads.
struct AnswerLimits
{
    RequestDeadlines deadlines;
    // A body announced or grown beyond this ends the request: a server that
    // never stops sending must not grow the process until it is killed.
    qint64 largestBody;
};

// Lets the one who started requests stop them; a request handed one that is
// already cancelled is never sent.
class RequestCancellation : public QObject
{
    Q_OBJECT

public:
    void cancel();
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// GET without headers of our own, sent and received on the client's thread;
// the caller resumes on its own thread with the whole answer. Throws
// HttpError for an address that is not http or https, a status outside
// 200-299, a body larger than the limits allow or a cancellation, and
// ServerUnreachable for a failed connection, a deadline passed or a server
// slower than the minimum rate.
QCoro::Task<HttpAnswer> httpGet(QUrl url, AnswerLimits limits,
                                std::shared_ptr<RequestCancellation> cancellation = {});
