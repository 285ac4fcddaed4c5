#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <memory>

// SIGTERM, SIGINT and SIGHUP (a desktop logging out, kill, Ctrl+C, a closed
// terminal) quit the application through its normal quit path, so that pending saves are written
// and the data folder's lock and socket are removed. A second signal of the
// same kind ends the process at once, for a quit that hangs. A signal the
// process was started to ignore stays ignored. One at a time.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Catches the signals from now on; they wait until quitOnArrival().
    explicit TerminationSignals(QObject *parent = nullptr);
    // Gives the signals back the action they had before.
    ~TerminationSignals() override;

    // Quits the application at the first signal, including one caught before.
    // Call right before the event loop starts: a quit asked before it is lost.
    void quitOnArrival();

private:
    static constexpr std::array<int, 3> caught = {SIGTERM, SIGINT, SIGHUP};

    void quit();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    // The action each caught signal had before, in the order of caught.
    std::array<struct sigaction, caught.size()> m_previous = {};
    std::unique_ptr<QSocketNotifier> m_notifier;
};
