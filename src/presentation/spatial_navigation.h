#pragma once

#include <QRectF>

#include <optional>
#include <span>

enum class FocusDirection { Left, Right, Up, Down };

// The candidate (by position in `candidates`) that the focus moves to from
// `origin` in `direction`, or nothing. All rectangles share one coordinate
// system. Candidates that overlap the origin across the direction of travel
// (a button beside the focused one in the same row) win over those that lie
// diagonally; among them the nearest along the direction wins, then the one
// best aligned.
[[nodiscard]] std::optional<qsizetype> nearestInDirection(const QRectF &origin,
                                                          std::span<const QRectF> candidates,
                                                          FocusDirection direction);

// The candidate nearest to `origin` in any direction (the smallest gap between
// the rectangles, then between their centres), or nothing.
[[nodiscard]] std::optional<qsizetype> nearestAround(const QRectF &origin,
                                                     std::span<const QRectF> candidates);

enum class PageMove { PageUp, PageDown, First, Last };

// The cell of a list of `count` cells that the current one at `current`
// moves to: `pageSize` cells back or on, held at the ends, or the first or
// the last cell; -1 for an empty list.
[[nodiscard]] int pagedIndex(int current, int count, int pageSize, PageMove move);
