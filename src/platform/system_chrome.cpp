/*
 * Stores the latest requested orientations in one process-wide list, empty before the first
 * request.
 */
#include "platform/system_chrome.h"

namespace {
QList<SystemChrome::Orientation> requestedOrientations;
} // namespace

void SystemChrome::setPreferredOrientations(QList<Orientation> orientations)
{
    requestedOrientations = std::move(orientations);
}

QList<SystemChrome::Orientation> SystemChrome::preferredOrientations()
{
    return requestedOrientations;
}
