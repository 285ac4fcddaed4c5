/*
 * Builds the wake lock and the volume, or takes ready-made ones, and owns them.
 */
#include "platform/platform_services.h"

#include "platform/system_volume.h"
#include "platform/wake_lock.h"

PlatformServices::PlatformServices(QObject *parent)
    : PlatformServices(std::make_unique<WakeLock>(), std::make_unique<SystemVolume>(), parent)
{}

PlatformServices::PlatformServices(std::unique_ptr<WakeLock> wakeLock,
                                   std::unique_ptr<SystemVolume> systemVolume, QObject *parent)
    : QObject(parent), m_wakeLock(std::move(wakeLock)), m_systemVolume(std::move(systemVolume))
{}

// Defined where both classes are complete, as deleting them through unique_ptr requires.
PlatformServices::~PlatformServices() = default;
