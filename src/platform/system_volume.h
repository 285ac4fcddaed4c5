#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <qcoro/qcorotask.h>

#include <stdexcept>

// Why the system volume could not be read or set, in the sound server's words.
class SystemVolumeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The desktop's master volume: the default output of the sound server,
// spoken to with libpulse (PipeWire answers it too), 0.0 to 1.0. Setting it
// shows no volume display of its own: on a desktop only the volume keys do.
// Without a sound server the operations fail within moments.
class SystemVolume
{
public:
    // `server` in libpulse's form ("unix:/run/user/1000/pulse/native"); empty
    // for the desktop's own.
    explicit SystemVolume(QByteArray server = {});

    SystemVolume(const SystemVolume &) = delete;
    SystemVolume &operator=(const SystemVolume &) = delete;

    // Both throw SystemVolumeError on failure.
    QCoro::Task<double> read();
    QCoro::Task<> set(double volume);

private:
    struct Answer
    {
        double volume = 0;
        QString error;
    };
    QByteArray m_server;
    // One worker: settings apply in the order they were made.
    QThreadPool m_worker;
};
