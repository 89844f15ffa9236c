// The image search: the rarest colours of the picture tried first at each place, then the whole
// picture row by row, leaving at the first pixel that differs.
#include "builtins/image_matcher.h"

#include <algorithm>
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

bool ImageMatcher::Find(const PixelImage& area, int& x, int& y) const {
  if (!m_valid || !area.Consistent() || m_width == 0 || m_height == 0 || m_width > area.m_width ||
      m_height > area.m_height) {
    return false;
  }
  if (m_probes.empty()) {
    x = y = 0;
    return true;
  }
  Probe first = m_probes.front(), second = m_probes.front();
  ChooseLeaders(area, first, second);
  return m_tolerance == 0 ? Scan<true>(area, first, second, x, y)
                          : Scan<false>(area, first, second, x, y);
}

template <bool kExact>
bool ImageMatcher::Scan(const PixelImage& area, const Probe& first, const Probe& second, int& x,
                        int& y) const {
  const uint32_t* pixels = area.m_pixels.data();
  const int stride = area.m_width;
  const int lastX = area.m_width - m_width, lastY = area.m_height - m_height;
  const std::ptrdiff_t secondOffset =
      (static_cast<std::ptrdiff_t>(second.m_y) - first.m_y) * stride + (second.m_x - first.m_x);
  for (int top = 0; top <= lastY; ++top) {
    const uint32_t* leader =
        pixels + static_cast<std::ptrdiff_t>(top + first.m_y) * stride + first.m_x;
    for (int left = 0; left <= lastX; ++left) {
      if (!Near<kExact>(leader[left], first.m_colour, m_tolerance)) continue;
      if (!Near<kExact>(leader[left + secondOffset], second.m_colour, m_tolerance)) continue;
      if (MatchesAt<kExact>(pixels, stride, left, top)) {
        x = left;
        y = top;
        return true;
      }
    }
  }
  return false;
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
void ImageMatcher::ChooseLeaders(const PixelImage& area, Probe& first, Probe& second) const {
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
  first = *rarest;
  second = next ? *next : *rarest;
}
