#pragma once

#include <QList>

// Screen orientation and system overlays. A desktop window has neither: the
// requests are kept (so they can be inspected) and change nothing visible.
class SystemChrome
{
public:
    enum class Orientation { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };
    enum class Overlay { Top, Bottom };

    static void setPreferredOrientations(QList<Orientation> orientations);
    [[nodiscard]] static QList<Orientation> preferredOrientations();

    // Manual mode with the overlays to keep shown.
    static void setEnabledSystemUIOverlays(QList<Overlay> overlays);
    [[nodiscard]] static QList<Overlay> enabledSystemUIOverlays();
};
