/*
 * Reads and sets the default output's volume by talking to the sound server on a worker thread,
 * while the calling coroutine waits for the job's future. Each job opens its own connection, looks
 * the output up and, when setting, writes the changed channel volumes back. Failures travel as
 * text in the job's answer and become exceptions in the coroutine, on the caller's side.
 */
#include "platform/system_volume.h"

#include <QDeadlineTimer>
#include <QtConcurrentRun>
#include <qcoro/qcorofuture.h>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/volume.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kAnswerTimeoutMs = 2000;
// Resolved by the server at each request, so a change of default output needs no handling here.
const char *const kDefaultOutput = "@DEFAULT_SINK@";

// One connection to the sound server, driven on the calling thread.
class PulseSession
{
public:
    // The deadline starts here and covers connecting and all operations of the session together,
    // not each one anew.
    explicit PulseSession(const QByteArray &server)
        : m_server(server), m_loop(pa_mainloop_new()),
          m_context(pa_context_new(pa_mainloop_get_api(m_loop), "Lumaro")),
          m_deadline(kAnswerTimeoutMs)
    {}

    ~PulseSession()
    {
        // The context works through the loop's API, so it goes before the loop is freed.
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        pa_mainloop_free(m_loop);
    }

    PulseSession(const PulseSession &) = delete;
    PulseSession &operator=(const PulseSession &) = delete;

    bool connect()
    {
        // Null makes libpulse choose the server itself.
        const char *server = m_server.isEmpty() ? nullptr : m_server.constData();
        // Without autospawn a missing server is an error, not a reason to start one.
        if (pa_context_connect(m_context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return fail();
        const bool answered = waitUntil([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            // A failed or terminated connection ends the wait as well; the state is checked again
            // below to tell it from a ready one.
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        // After a timeout the reason is already recorded, and the short circuit keeps it from
        // being overwritten.
        return answered && (pa_context_get_state(m_context) == PA_CONTEXT_READY || fail());
    }

    // Runs one operation to its end.
    bool run(pa_operation *operation)
    {
        // libpulse returns null when it could not issue the request; the context then holds the
        // reason.
        if (!operation)
            return fail();
        // A cancelled operation also counts as ended, so true does not mean success: callers look
        // at what the callback stored.
        const bool answered = waitUntil(
            [operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
        pa_operation_unref(operation);
        return answered;
    }

    [[nodiscard]] pa_context *context() const { return m_context; }
    [[nodiscard]] QString error() const { return m_error; }
    // Returns false in every case, so that callers can record the reason and return in one
    // statement.
    bool fail(const QString &error = {})
    {
        m_error =
            error.isEmpty() ? QString::fromUtf8(pa_strerror(pa_context_errno(m_context))) : error;
        return false;
    }

private:
    bool waitUntil(const std::function<bool()> &done)
    {
        while (!done()) {
            if (m_deadline.hasExpired())
                return fail(QStringLiteral("Timeout"));
            // Microseconds, from 2,000,000 at the start. Time may run out after the check above;
            // the floor then gives a poll of 1 ms.
            const auto remainingUs = std::max<qint64>(m_deadline.remainingTime(), 1) * 1000;
            if (pa_mainloop_prepare(m_loop, static_cast<int>(remainingUs)) < 0 ||
                pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
                return fail();
        }
        return true;
    }

    QByteArray m_server;
    pa_mainloop *m_loop;
    pa_context *m_context;
    QDeadlineTimer m_deadline;
    QString m_error;
};

struct OutputVolume
{
    bool found = false;
    pa_cvolume volume{};
};

void onOutput(pa_context *, const pa_sink_info *info, int endOfList, void *data)
{
    // The list ends with a further call that carries no output, and an error comes as a negative
    // value; both leave the result as it was.
    if (endOfList == 0 && info) {
        auto *output = static_cast<OutputVolume *>(data);
        output->found = true;
        output->volume = info->volume;
    }
}

void onDone(pa_context *, int success, void *data)
{
    *static_cast<int *>(data) = success;
}

// The default output's volume, or why it could not be had.
bool readOutput(PulseSession &session, OutputVolume &output)
{
    if (!session.connect() || !session.run(pa_context_get_sink_info_by_name(
                                  session.context(), kDefaultOutput, &onOutput, &output)))
        return false;
    return output.found || session.fail(QStringLiteral("No sound output"));
}

double fraction(const pa_cvolume &volume)
{
    // The loudest channel stands for the output. Amplified outputs exceed the norm of 65536: 98304
    // would be 1.5 and is reported as 1.0.
    return std::clamp(static_cast<double>(pa_cvolume_max(&volume)) / PA_VOLUME_NORM, 0.0, 1.0);
}

} // namespace

SystemVolume::SystemVolume(QByteArray server) : m_server(std::move(server))
{
    m_worker.setMaxThreadCount(1);
}

QCoro::Task<double> SystemVolume::read()
{
    // The job works on a copy of the server name, so it needs nothing from this object while it
    // runs.
    QFuture<Answer> reading = QtConcurrent::run(&m_worker, [server = m_server] {
        PulseSession session(server);
        OutputVolume output;
        if (!readOutput(session, output))
            return Answer{0, session.error()};
        return Answer{fraction(output.volume), {}};
    });
    const Answer answer = co_await reading;
    // An empty error text stands for success.
    if (!answer.error.isEmpty())
        throw SystemVolumeError(answer.error.toStdString());
    co_return answer.volume;
}

QCoro::Task<> SystemVolume::set(double volume)
{
    const double wanted = std::clamp(volume, 0.0, 1.0);
    QFuture<Answer> setting = QtConcurrent::run(&m_worker, [server = m_server, wanted] {
        PulseSession session(server);
        OutputVolume output;
        // Read first: the new volume is built from the output's channel count and balance.
        if (!readOutput(session, output))
            return Answer{0, session.error()};
        // Adding 0.5 rounds to the nearest step: 0.3 gives 19661.3, cut to 19661. Scaling brings
        // the loudest channel to this level, so 40000 and 20000 become 20000 and 10000 for a level
        // of 20000.
        const auto level = static_cast<pa_volume_t>(wanted * PA_VOLUME_NORM + 0.5);
        // Keep the balance between channels; a silent output has none to keep.
        if (pa_cvolume_max(&output.volume) == PA_VOLUME_MUTED)
            pa_cvolume_set(&output.volume, output.volume.channels, level);
        else
            pa_cvolume_scale(&output.volume, level);
        int success = 0;
        if (!session.run(pa_context_set_sink_volume_by_name(session.context(), kDefaultOutput,
                                                            &output.volume, &onDone, &success)))
            return Answer{0, session.error()};
        // The server answered, but refused the change.
        if (!success)
            return Answer{0, QString::fromUtf8(pa_strerror(pa_context_errno(session.context())))};
        return Answer{wanted, {}};
    });
    const Answer answer = co_await setting;
    if (!answer.error.isEmpty())
        throw SystemVolumeError(answer.error.toStdString());
}
