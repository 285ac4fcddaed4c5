#include "platform/system_chrome.h"

namespace {
QList<SystemChrome::Orientation> requestedOrientations;
QList<SystemChrome::Overlay> requestedOverlays{SystemChrome::Overlay::Top,
                                               SystemChrome::Overlay::Bottom};
} // namespace

void SystemChrome::setPreferredOrientations(QList<Orientation> orientations)
{
    requestedOrientations = std::move(orientations);
}

QList<SystemChrome::Orientation> SystemChrome::preferredOrientations()
{
    return requestedOrientations;
}

void SystemChrome::setEnabledSystemUIOverlays(QList<Overlay> overlays)
{
    requestedOverlays = std::move(overlays);
}

QList<SystemChrome::Overlay> SystemChrome::enabledSystemUIOverlays()
{
    return requestedOverlays;
}
