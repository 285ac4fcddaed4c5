#pragma once

#include "platform/platform_services.h"
#include "platform/system_volume.h"
#include "platform/wake_lock.h"

#include <QDBusConnection>

#include <memory>

// The platform services of a bare machine: a session bus and a sound server
// that do not exist, so every operation fails at once.
inline std::unique_ptr<PlatformServices> absentPlatformServices()
{
    QDBusConnection noBus = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("absent"));
    return std::make_unique<PlatformServices>(
        std::make_unique<WakeLock>(noBus),
        std::make_unique<SystemVolume>(QByteArrayLiteral("unix:/nonexistent/native")));
}
