#pragma once

#include <QObject>

#include <memory>

class SystemVolume;
class WakeLock;

// The desktop services the screens use: the wake lock and the system volume.
// The application makes one set, which the screens' logic finds in the
// application's directory when QML creates it; tests make their own (a
// private bus, a sound server of their own, or none) and give it to the
// screens they drive or to the application.
class PlatformServices : public QObject
{
    Q_OBJECT

public:
    // The desktop's own: its session bus and its sound server.
    explicit PlatformServices(QObject *parent = nullptr);
    PlatformServices(std::unique_ptr<WakeLock> wakeLock, std::unique_ptr<SystemVolume> systemVolume,
                     QObject *parent = nullptr);
    ~PlatformServices() override;

    [[nodiscard]] WakeLock &wakeLock() const { return *m_wakeLock; }
    [[nodiscard]] SystemVolume &systemVolume() const { return *m_systemVolume; }

private:
    std::unique_ptr<WakeLock> m_wakeLock;
    std::unique_ptr<SystemVolume> m_systemVolume;
};
