/*
 * Chooses the next focus target from rectangles alone, and the next list cell by index arithmetic.
 * nearestInDirection() drops candidates that are not ahead and scores the rest, those in the
 * origin's beam apart from the diagonal ones; nearestAround() ranks by gap, whatever the
 * direction. Nothing is kept between calls, and on equal scores the earlier candidate stays.
 */
#include "presentation/spatial_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

bool isHorizontal(FocusDirection direction)
{
    return direction == FocusDirection::Left || direction == FocusDirection::Right;
}

// The candidate lies ahead of the origin: it reaches further in that direction
// and does not start behind the origin's leading edge.
bool liesAhead(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    // The strict comparisons also reject the origin's own rectangle, so it may be among the
    // candidates. Going left from x 100..200, a candidate at 50..150 is ahead, but one at 50..250
    // is not, as it encloses the origin.
    switch (direction) {
    case FocusDirection::Left:
        return (from.right() > to.right() || from.left() >= to.right()) && from.left() > to.left();
    case FocusDirection::Right:
        return (from.left() < to.left() || from.right() <= to.left()) && from.right() < to.right();
    case FocusDirection::Up:
        return (from.bottom() > to.bottom() || from.top() >= to.bottom()) && from.top() > to.top();
    case FocusDirection::Down:
        return (from.top() < to.top() || from.bottom() <= to.top()) && from.bottom() < to.bottom();
    }
    return false;
}

// The beam is the origin's band extended along the travel. Rectangles that only touch its edge are
// outside: going down from x 0..100, one at 100..200 counts as diagonal.
bool inBeam(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    if (isHorizontal(direction))
        return to.bottom() > from.top() && to.top() < from.bottom();
    return to.right() > from.left() && to.left() < from.right();
}

// Gap between the facing edges along the direction of travel (0 when they overlap).
double majorDistance(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    switch (direction) {
    case FocusDirection::Left:
        return std::max(0.0, from.left() - to.right());
    case FocusDirection::Right:
        return std::max(0.0, to.left() - from.right());
    case FocusDirection::Up:
        return std::max(0.0, from.top() - to.bottom());
    case FocusDirection::Down:
        return std::max(0.0, to.top() - from.bottom());
    }
    return 0;
}

double minorDistance(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    if (isHorizontal(direction))
        return std::abs(from.center().y() - to.center().y());
    return std::abs(from.center().x() - to.center().x());
}

} // namespace

std::optional<qsizetype> nearestInDirection(const QRectF &origin,
                                            std::span<const QRectF> candidates,
                                            FocusDirection direction)
{
    std::optional<qsizetype> best;
    bool bestInBeam = false;
    double bestScore = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < qsizetype(candidates.size()); ++i) {
        const QRectF &candidate = candidates[size_t(i)];
        if (!liesAhead(origin, candidate, direction))
            continue;
        const bool beam = inBeam(origin, candidate, direction);
        if (bestInBeam && !beam)
            continue;
        // In the beam, 10 ahead and 5 aside scores 10 000 005; diagonally, 10 ahead and 20 aside
        // scores 1300 + 400 = 1700.
        const double major = majorDistance(origin, candidate, direction);
        const double minor = minorDistance(origin, candidate, direction);
        // In the beam, distance along the direction decides and alignment only
        // breaks ties; diagonally, a step sideways costs less than one ahead.
        const double score = beam ? major * 1e6 + minor : 13 * major * major + minor * minor;
        // The two formulas' scores do not compare, so the first candidate in the beam replaces a
        // diagonal best even with a higher score.
        if ((beam && !bestInBeam) || score < bestScore) {
            best = i;
            bestInBeam = beam;
            bestScore = score;
        }
    }
    return best;
}

std::optional<qsizetype> nearestAround(const QRectF &origin, std::span<const QRectF> candidates)
{
    std::optional<qsizetype> best;
    // Pairs compare by gap first, then by centre distance, which decides among candidates that
    // touch or overlap the origin, all with gap 0.
    std::pair<double, double> bestScore{std::numeric_limits<double>::infinity(), 0};
    for (qsizetype i = 0; i < qsizetype(candidates.size()); ++i) {
        const QRectF &candidate = candidates[size_t(i)];
        // The gap on each axis, 0 where the spans overlap: from x 0..100 to 130..200 it is 30.
        const double dx =
            std::max({0.0, candidate.left() - origin.right(), origin.left() - candidate.right()});
        const double dy =
            std::max({0.0, candidate.top() - origin.bottom(), origin.top() - candidate.bottom()});
        const QPointF centres = candidate.center() - origin.center();
        const std::pair<double, double> score{std::hypot(dx, dy),
                                              std::hypot(centres.x(), centres.y())};
        if (score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

int pagedIndex(int current, int count, int pageSize, PageMove move)
{
    // Must come before std::clamp, which is undefined when its upper bound, count - 1, is below 0.
    if (count <= 0)
        return -1;
    const int step = std::max(1, pageSize);
    // An index outside the list is first brought into it: with 10 cells and a page of 4, PageDown
    // goes from -1 to 4 and from 8 to 9.
    const int from = std::clamp(current, 0, count - 1);
    switch (move) {
    case PageMove::PageUp:
        return std::max(0, from - step);
    case PageMove::PageDown:
        return std::min(count - 1, from + step);
    case PageMove::First:
        return 0;
    case PageMove::Last:
        return count - 1;
    }
    return from;
}
