#pragma once

// What the sign-in and catalogue requests share: the API address, query
// encoding, time-outs, the body as the readers take it and the thread that
// reads it.

#include "repository/api/http_client.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <chrono>
#include <coroutine>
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

// Queues the reading of one answer on that thread. Afterwards the thread lets
// go of parser buffers that a large answer read whole grew.
void readOnAnswerThread(std::function<void()> reading);

// Awaiting it reads the body with read() on the answer reading thread, then
// resumes the awaiting coroutine on its own thread with the result, or
// rethrows there what read() threw.
template <class Result> class AnswerReading
{
public:
    AnswerReading(QByteArray body, std::function<Result(std::string_view)> read)
        : m_job(std::make_shared<Job>(std::move(body), std::move(read)))
    {}

    [[nodiscard]] bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // Lives on the awaiting thread, where the resumption is queued.
        QObject *const receiver = new QObject;
        readOnAnswerThread([job = m_job, receiver, awaiting] {
            job->run();
            QMetaObject::invokeMethod(
                receiver,
                [receiver, awaiting] {
                    receiver->deleteLater();
                    awaiting.resume();
                },
                Qt::QueuedConnection);
        });
    }

    Result await_resume() { return m_job->take(); }

private:
    struct Job
    {
        Job(QByteArray answer, std::function<Result(std::string_view)> reader)
            : body(std::move(answer)), read(std::move(reader))
        {}

        void run()
        {
            try {
                result.emplace(read(bodyText(body)));
            } catch (...) {
                error = std::current_exception();
            }
            // Freeing a large body takes time too: not on the awaiting thread.
            body = QByteArray();
        }

        Result take()
        {
            if (error)
                std::rethrow_exception(error);
            return std::move(*result);
        }

        QByteArray body;
        std::function<Result(std::string_view)> read;
        std::optional<Result> result;
        std::exception_ptr error;
    };

    std::shared_ptr<Job> m_job;
};
