#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include <chrono>
#include <stdexcept>

class QNetworkAccessManager;

// The one HTTP client of the process, with the client's default settings
// (redirects followed unless they lead from https to http).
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

// GET without headers of our own. Throws HttpError for an address that is not
// http or https, a failed connection, a status outside 200-299, or when
// nothing arrives for idleTimeout.
QCoro::Task<HttpAnswer> httpGet(QUrl url, std::chrono::seconds idleTimeout);
