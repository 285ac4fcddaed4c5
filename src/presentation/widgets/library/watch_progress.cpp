/*
 * Judges a stored position against a stream's length: the share seen, whether it counts as
 * finished, and the second to resume from, which resumeText() formats.
 */
#include "presentation/widgets/library/watch_progress.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kCreditsShare = 0.05;
constexpr double kCreditsSeconds = 120;

} // namespace

double watchedShare(double position, double duration)
{
    if (!std::isfinite(position) || !std::isfinite(duration) || duration <= 0)
        return 0;
    return std::clamp(position / duration, 0.0, 1.0);
}

bool WatchPoint::finished() const
{
    // An unknown length never counts as finished, so resumeAt() can still return the position.
    if (!std::isfinite(position) || !std::isfinite(duration) || duration <= 0)
        return false;
    // A stream of 1200 s is finished from 60 s before its end, one of 7200 s from 120 s, as 5 %
    // would be 360 s.
    return duration - position <= std::min(duration * kCreditsShare, kCreditsSeconds);
}

int WatchPoint::resumeAt() const
{
    // The length may be unknown (0): a position is still a place to go back to.
    if (!std::isfinite(position) || position < 1 || finished())
        return 0;
    // Capped before the cast, since converting a double beyond int's range is undefined.
    return static_cast<int>(std::min(position, double(std::numeric_limits<int>::max())));
}

QString resumeText(int seconds)
{
    const int hours = seconds / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg(hours > 0 ? seconds / 60 % 60 : seconds / 60,
                                               hours > 0 ? 2 : 1, 10, QLatin1Char('0'))
                                          .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:%2").arg(hours).arg(minutesAndSeconds)
                     : minutesAndSeconds;
}
