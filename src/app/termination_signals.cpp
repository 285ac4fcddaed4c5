/*
 * Turns a termination signal into an ordinary quit by way of a pipe. The handler writes the
 * signal's number as one byte, which waits in the pipe until quitOnArrival() attaches a notifier
 * and the event loop calls quit(). The handler finds the pipe through a file-wide variable, which
 * is why only one object may exist at a time.
 */
#include "app/termination_signals.h"

#include "helpers/log.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written by the handler only: nothing else is safe inside it.
volatile sig_atomic_t signalPipe = -1;

void onSignal(int number)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

QString signalName(int number)
{
    switch (number) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QString::number(number);
    }
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    Q_ASSERT(signalPipe < 0);
    int ends[2];
    // Non-blocking, so that a full pipe cannot hang the handler and the read loop in quit() ends
    // once the pipe is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        writeLog(QStringLiteral("SIGTERM, SIGINT and SIGHUP cannot be caught: they end the "
                                "process as they come"));
        // m_readEnd stays -1, which turns quitOnArrival() and the destructor into no-ops.
        return;
    }
    m_readEnd = ends[0];
    m_writeEnd = ends[1];
    // Set before any handler is installed, so that no signal finds -1 here.
    signalPipe = m_writeEnd;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // The second signal gets the default action.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < caught.size(); ++i) {
        sigaction(caught[i], nullptr, &m_previous[i]);
        // A shell starts background jobs with SIGINT ignored, nohup with SIGHUP.
        if (m_previous[i].sa_handler != SIG_IGN)
            sigaction(caught[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (m_readEnd < 0)
        return;
    // The old actions come back before the pipe closes; a late signal would otherwise write to a
    // closed descriptor.
    for (std::size_t i = 0; i < caught.size(); ++i)
        sigaction(caught[i], &m_previous[i], nullptr);
    signalPipe = -1;
    ::close(m_readEnd);
    ::close(m_writeEnd);
}

void TerminationSignals::quitOnArrival()
{
    if (m_readEnd < 0 || m_notifier)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_readEnd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::quit);
}

void TerminationSignals::quit()
{
    char number = 0;
    while (::read(m_readEnd, &number, 1) == 1)
        writeLog(QStringLiteral("%1 received: quitting").arg(signalName(number)));
    QCoreApplication::quit();
}
