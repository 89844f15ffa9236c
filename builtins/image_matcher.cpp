// The image search: the rarest colours of the picture tried first at each place, then the whole
// picture row by row, leaving at the first pixel that differs. Both searches read rows through
// the same test of one place.
#include "builtins/image_matcher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace {

constexpr uint32_t kColourBits = 0xFFFFFFu;

template <bool kExact>
bool Near(uint32_t pixel, uint32_t wanted, int tolerance) {
  if (kExact) return ((pixel ^ wanted) & kColourBits) == 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int difference =
        static_cast<int>(pixel >> shift & 0xFF) - static_cast<int>(wanted >> shift & 0xFF);
    if (std::abs(difference) > tolerance) return false;
  }
  return true;
}

}  // namespace

ImageMatcher::ImageMatcher(const PixelImage& image, int tolerance, int64_t transparent)
    : m_valid(image.Consistent()),
      m_width(image.m_width),
      m_height(image.m_height),
      m_tolerance(std::clamp(tolerance, 0, 255)) {
  if (!m_valid) return;
  const bool hasAlpha = std::any_of(image.m_pixels.begin(), image.m_pixels.end(),
                                    [](uint32_t p) { return p >> 24 != 0; });
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      const uint32_t pixel = image.At(x, y);
      const bool clear = (hasAlpha && pixel >> 24 == 0) ||
                         (transparent >= 0 && (pixel & kColourBits) ==
                                                  static_cast<uint32_t>(transparent & kColourBits));
      if (!clear) m_probes.push_back({x, y, pixel & kColourBits});
    }
  }
}

bool ImageMatcher::Fits(const PixelImage& area) const {
  return m_valid && area.Consistent() && m_width > 0 && m_height > 0 && m_width <= area.m_width &&
         m_height <= area.m_height;
}

bool ImageMatcher::Find(const PixelImage& area, int& x, int& y) const {
  if (!Fits(area)) return false;
  if (m_probes.empty()) {
    x = y = 0;
    return true;
  }
  const Leaders leaders = LeadersFor(area);
  return m_tolerance == 0 ? ScanRows<true>(area, leaders, x, y)
                          : ScanRows<false>(area, leaders, x, y);
}

bool ImageMatcher::FindNearest(const PixelImage& area, int nearX, int nearY, int& x, int& y) const {
  if (!Fits(area)) return false;
  if (m_probes.empty()) {
    x = std::clamp(nearX, 0, area.m_width - m_width);
    y = std::clamp(nearY, 0, area.m_height - m_height);
    return true;
  }
  const Leaders leaders = LeadersFor(area);
  return m_tolerance == 0 ? ScanOutward<true>(area, leaders, nearX, nearY, x, y)
                          : ScanOutward<false>(area, leaders, nearX, nearY, x, y);
}

template <bool kExact>
bool ImageMatcher::ScanRows(const PixelImage& area, const Leaders& leaders, int& x, int& y) const {
  const int lastX = area.m_width - m_width, lastY = area.m_height - m_height;
  for (int top = 0; top <= lastY; ++top) {
    const int left = FirstInRow<kExact>(area, leaders, top, 0, lastX + 1, 1);
    if (left >= 0) {
      x = left;
      y = top;
      return true;
    }
  }
  return false;
}

// Rows are visited by their distance from the point, the upper of two equally far first, and each
// row from the point's column outward both ways, so that the first match on either side is that
// side's nearest. Once a place is found, only the rows and columns that could hold a nearer one
// are read: a moved target a little way off costs a small part of a whole scan.
template <bool kExact>
bool ImageMatcher::ScanOutward(const PixelImage& area, const Leaders& leaders, int nearX, int nearY,
                               int& x, int& y) const {
  const int lastX = area.m_width - m_width, lastY = area.m_height - m_height;
  const int fromX = std::clamp(nearX, 0, lastX), fromY = std::clamp(nearY, 0, lastY);
  bool found = false;
  int64_t best = 0;
  auto offer = [&](int left, int top) {
    const int64_t dx = static_cast<int64_t>(left) - nearX, dy = static_cast<int64_t>(top) - nearY;
    const int64_t distance = dx * dx + dy * dy;
    if (found && (distance > best || (distance == best && (top > y || (top == y && left > x)))))
      return;
    found = true;
    best = distance;
    x = left;
    y = top;
  };
  for (int reach = 0; fromY - reach >= 0 || fromY + reach <= lastY; ++reach) {
    for (int side = 0; side < (reach == 0 ? 1 : 2); ++side) {
      const int top = side == 0 ? fromY - reach : fromY + reach;
      if (top < 0 || top > lastY) continue;
      const int64_t dy = static_cast<int64_t>(top) - nearY;
      int rightEnd = lastX + 1, leftEnd = -1;  // the whole row until a place is found
      if (found) {
        if (dy * dy > best) return true;
        // The columns either side of the point that could still hold a place as near.
        const int64_t spread =
            static_cast<int64_t>(std::sqrt(static_cast<double>(best - dy * dy))) + 1;
        rightEnd = static_cast<int>(std::clamp<int64_t>(nearX + spread, fromX - 1, lastX)) + 1;
        leftEnd = static_cast<int>(std::clamp<int64_t>(nearX - spread, 0, fromX)) - 1;
      }
      const int left = FirstInRow<kExact>(area, leaders, top, fromX - 1, leftEnd, -1);
      const int right = FirstInRow<kExact>(area, leaders, top, fromX, rightEnd, 1);
      if (left >= 0) offer(left, top);
      if (right >= 0) offer(right, top);
    }
  }
  return found;
}

template <bool kExact>
int ImageMatcher::FirstInRow(const PixelImage& area, const Leaders& leaders, int top, int from,
                             int end, int step) const {
  const uint32_t* pixels = area.m_pixels.data();
  const int stride = area.m_width;
  const Probe& first = leaders.m_first;
  const Probe& second = leaders.m_second;
  const uint32_t* leader =
      pixels + static_cast<std::ptrdiff_t>(top + first.m_y) * stride + first.m_x;
  for (int left = from; left != end; left += step) {
    if (!Near<kExact>(leader[left], first.m_colour, m_tolerance)) continue;
    if (!Near<kExact>(leader[left + leaders.m_secondOffset], second.m_colour, m_tolerance))
      continue;
    if (MatchesAt<kExact>(pixels, stride, left, top)) return left;
  }
  return -1;
}

template <bool kExact>
bool ImageMatcher::MatchesAt(const uint32_t* pixels, int stride, int x, int y) const {
  for (const Probe& probe : m_probes) {
    const uint32_t pixel =
        pixels[static_cast<std::ptrdiff_t>(y + probe.m_y) * stride + x + probe.m_x];
    if (!Near<kExact>(pixel, probe.m_colour, m_tolerance)) return false;
  }
  return true;
}

// A sample of the area (every 13th pixel) counts its colours; the picture's two least common
// colours, tried first, turn most places away after one or two reads even on a plain screen.
ImageMatcher::Leaders ImageMatcher::LeadersFor(const PixelImage& area) const {
  constexpr std::size_t kSampleStride = 13;
  std::unordered_map<uint32_t, int> counts;
  for (std::size_t i = 0; i < area.m_pixels.size(); i += kSampleStride)
    ++counts[area.m_pixels[i] & kColourBits];
  auto countOf = [&counts](const Probe& probe) {
    auto it = counts.find(probe.m_colour);
    return it == counts.end() ? 0 : it->second;
  };
  const Probe* rarest = &m_probes.front();
  const Probe* next = nullptr;
  for (const Probe& probe : m_probes) {
    if (countOf(probe) < countOf(*rarest)) rarest = &probe;
  }
  for (const Probe& probe : m_probes) {
    if (probe.m_colour != rarest->m_colour && (!next || countOf(probe) < countOf(*next)))
      next = &probe;
  }
  const Probe& second = next ? *next : *rarest;
  const std::ptrdiff_t secondOffset =
      (static_cast<std::ptrdiff_t>(second.m_y) - rarest->m_y) * area.m_width +
      (second.m_x - rarest->m_x);
  return {*rarest, second, secondOffset};
}
