// The measure path dialog's measurement: two screen points stored by hotkeys, the distance from
// the first to the second, and the texts the dialog shows of them while the pointer moves.
// A plain value; used on the dialog's thread only.
#pragma once

#include <optional>
#include <string>

#include "editor/screen_point.h"

class PathMeasure {
 public:
  enum Which { kPoint1, kPoint2 };

  // The last store of a point wins.
  void Store(Which which, ScreenPoint point) { m_points[which] = point; }

  // "( x, y )" of the stored point, or of the pointer while the point is not stored.
  std::string PointText(Which which, ScreenPoint pointer) const;
  // "( dx, dy )" from point 1 to point 2, each taken from the pointer while not stored.
  std::string DistanceText(ScreenPoint pointer) const;
  // Point 2 minus point 1 once both are stored; 0, 0 otherwise.
  ScreenPoint Distance() const;

 private:
  ScreenPoint PointOr(Which which, ScreenPoint pointer) const {
    return m_points[which].value_or(pointer);
  }

  std::optional<ScreenPoint> m_points[2];
};
