#include "presentation/widgets/library/watch_progress.h"

#include <algorithm>
#include <cmath>

double watchedShare(double position, double duration)
{
    if (!std::isfinite(position) || !std::isfinite(duration) || duration <= 0)
        return 0;
    return std::clamp(position / duration, 0.0, 1.0);
}
