#include "platform/platform_services.h"

#include "platform/system_volume.h"
#include "platform/wake_lock.h"

#include <QQmlEngine>

namespace {

// Where an engine keeps its services (a dynamic property, out of QML's sight).
constexpr char kEngineProperty[] = "_lumaroPlatformServices";

} // namespace

PlatformServices::PlatformServices(QObject *parent)
    : PlatformServices(std::make_unique<WakeLock>(), std::make_unique<SystemVolume>(), parent)
{}

PlatformServices::PlatformServices(std::unique_ptr<WakeLock> wakeLock,
                                   std::unique_ptr<SystemVolume> systemVolume, QObject *parent)
    : QObject(parent), m_wakeLock(std::move(wakeLock)), m_systemVolume(std::move(systemVolume))
{}

PlatformServices::~PlatformServices() = default;

void PlatformServices::provideTo(QQmlEngine &engine)
{
    engine.setProperty(kEngineProperty, QVariant::fromValue<QObject *>(this));
}

PlatformServices &PlatformServices::of(const QObject &object)
{
    const QQmlEngine *engine = qmlEngine(&object);
    auto *services =
        engine
            ? qobject_cast<PlatformServices *>(engine->property(kEngineProperty).value<QObject *>())
            : nullptr;
    if (!services)
        qFatal("%s was created by a QML engine without platform services",
               object.metaObject()->className());
    return *services;
}
