#pragma once

// What the sign-in and catalogue requests share: the API address, query
// encoding, time-outs, the body as the readers take it and the thread that
// reads it.

#include "repository/api/http_client.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QPair>
#include <QString>
#include <QThreadPool>
#include <QUrl>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

using QueryParameters = QList<QPair<QString, QString>>;

// A silent or trickling server ends in the failure path instead of holding a
// screen. The sign-in, categories, details and guides are small answers.
inline constexpr RequestDeadlines smallAnswerDeadlines{std::chrono::seconds(30),
                                                       std::chrono::seconds(30)};
// A stream list can take long to build on the provider's side, and 100 000
// entries (about 40 MB) take about 10 minutes on a 512 kbit/s line; a list
// that has begun but brings less than 1 KiB a minute will not finish.
inline constexpr RequestDeadlines listAnswerDeadlines{
    std::chrono::seconds(120), std::chrono::seconds(15 * 60), {1024, std::chrono::seconds(60)}};

inline constexpr qint64 mebibyte = 1024 * 1024;

// What each kind of answer may take. A body beyond its size ends the request
// in the failure path before it is read, so no reader or screen is ever
// handed more: this is the one place that says how large an answer can be.
// About 100 times the largest real answer of each kind.
inline constexpr AnswerLimits signInAnswer{smallAnswerDeadlines, 1 * mebibyte};
inline constexpr AnswerLimits categoriesAnswer{smallAnswerDeadlines, 8 * mebibyte};
// 300 000 entries of a large provider.
inline constexpr AnswerLimits streamListAnswer{listAnswerDeadlines, 128 * mebibyte};
// get_vod_info and get_series_info (a series of thousands of episodes).
inline constexpr AnswerLimits detailsAnswer{smallAnswerDeadlines, 16 * mebibyte};
// get_short_epg, even from a server that ignores its limit and sends weeks.
inline constexpr AnswerLimits guideAnswer{smallAnswerDeadlines, 4 * mebibyte};

// serverUrl + "/player_api.php" with the parameters in the given order, each
// value percent-encoded strictly ("+" too, which the provider reads as a blank).
[[nodiscard]] QUrl playerApiUrl(const QString &serverUrl, const QueryParameters &parameters);

[[nodiscard]] inline std::string_view bodyText(const QByteArray &body)
{
    return {body.constData(), std::size_t(body.size())};
}

// Answers are read on a thread of their own, never on the UI thread: a large
// list takes a fifth of a second to read. One thread, so that answers are
// read one at a time in the order they arrived and requests complete in that
// order, as the answers come in; it ends after a while without answers, and
// its parser with it.
[[nodiscard]] QThreadPool &answerReadingThread();

// Runs the reading of one answer on that thread; the future finishes once
// the thread has also let go of parser buffers that a large answer grew.
[[nodiscard]] QFuture<void> readOnAnswerThread(std::function<void()> reading);

// Reads the body with read() on the answer reading thread; the awaiting
// coroutine resumes on its own thread with the result, or with what read()
// threw rethrown there.
template <class Result>
QCoro::Task<Result> readAnswer(QByteArray body, std::function<Result(std::string_view)> read)
{
    std::optional<Result> result;
    std::exception_ptr error;
    // By reference: a suspended task's frame lives until it has resumed.
    QFuture<void> reading = readOnAnswerThread([&] {
        try {
            result.emplace(read(bodyText(body)));
        } catch (...) {
            error = std::current_exception();
        }
        // Freeing a large body takes time too: not on the awaiting thread.
        body = QByteArray();
    });
    co_await reading;
    if (error)
        std::rethrow_exception(error);
    co_return std::move(*result);
}
