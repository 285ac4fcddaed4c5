#pragma once

#include <QList>

// Allowed screen orientations. A desktop window has none to choose: the
// request is kept (so it can be inspected) and changes nothing visible.
class SystemChrome
{
public:
    enum class Orientation { PortraitUp, PortraitDown, LandscapeLeft, LandscapeRight };

    static void setPreferredOrientations(QList<Orientation> orientations);
    [[nodiscard]] static QList<Orientation> preferredOrientations();
};
