// The two-point measurement of the measure path dialog.
#include "editor/path_measure.h"

namespace {

std::string PairText(long long x, long long y) {
  return "( " + std::to_string(x) + ", " + std::to_string(y) + " )";
}

}  // namespace

std::string PathMeasure::PointText(Which which, ScreenPoint pointer) const {
  const ScreenPoint point = PointOr(which, pointer);
  return PairText(point.m_x, point.m_y);
}

std::string PathMeasure::DistanceText(ScreenPoint pointer) const {
  const ScreenPoint first = PointOr(kPoint1, pointer);
  const ScreenPoint second = PointOr(kPoint2, pointer);
  // Both coordinates are widened to long long before subtracting, so points at opposite ends of
  // the int range cannot overflow the shown difference.
  return PairText(static_cast<long long>(second.m_x) - first.m_x,
                  static_cast<long long>(second.m_y) - first.m_y);
}

ScreenPoint PathMeasure::Distance() const {
  if (!m_points[kPoint1] || !m_points[kPoint2]) return {};
  // Example: point 1 (100, 200) and point 2 (150, 180) give (50, -20).
  return {m_points[kPoint2]->m_x - m_points[kPoint1]->m_x,
          m_points[kPoint2]->m_y - m_points[kPoint1]->m_y};
}
