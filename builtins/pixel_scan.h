// The scans of the colour built-ins (PIXELSEARCH, PIXELCHECKSUM), written once over any source of
// pixels: a ScreenArea read with one capture, or the screen read pixel by pixel (LiveScreen), which
// the tests and benches hold against it. Pure functions; any thread.
#pragma once

#include <algorithm>
#include <cstdint>

#include "builtins/pixel_services.h"

namespace pixel_scan {

struct Channels {
  int m_red, m_green, m_blue;
};

// From the system's 0xBBGGRR form.
inline Channels ChannelsOf(uint32_t pixel) {
  return {static_cast<int>(pixel & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
          static_cast<int>(pixel >> 16 & 0xFF)};
}

// Between 0xRRGGBB and 0xBBGGRR: the lowest and the third byte change places.
inline uint32_t SwapRedBlue(uint32_t colour) {
  return (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | (colour >> 16 & 0xFF);
}

// A rectangle in screen coordinates, both corners included; wide enough for any offset coordinates.
struct Span {
  int64_t m_left, m_top, m_right, m_bottom;
};

// Each pixel read from the screen as it is asked for.
struct LiveScreen {
  ScreenReader& m_screen;
  uint32_t At(int64_t x, int64_t y) const {
    return m_screen.At(static_cast<int>(x), static_cast<int>(y));
  }
};

// Column by column from the left, each from the top, every `step`th pixel: the first whose channels
// all lie within `shade` of `wanted` (0xBBGGRR). False when none does.
template <class Source>
bool Search(const Source& source, const Span& span, uint32_t wanted, int shade, int step,
            int64_t& foundX, int64_t& foundY) {
  const Channels target = ChannelsOf(wanted);
  auto within = [shade](int channel, int goal) {
    return channel >= goal - shade && channel <= goal + shade;
  };
  for (int64_t x = span.m_left; x <= span.m_right; x += step) {
    for (int64_t y = span.m_top; y <= span.m_bottom; y += step) {
      const Channels pixel = ChannelsOf(source.At(x, y));
      if (within(pixel.m_red, target.m_red) && within(pixel.m_green, target.m_green) &&
          within(pixel.m_blue, target.m_blue)) {
        foundX = x;
        foundY = y;
        return true;
      }
    }
  }
  return false;
}

// Adler-32 over each pixel's red, green and blue bytes, column by column.
template <class Source>
uint32_t Checksum(const Source& source, const Span& span) {
  constexpr uint32_t kModulus = 65521;
  uint32_t a = 1, b = 0;
  for (int64_t x = span.m_left; x <= span.m_right; ++x) {
    for (int64_t y = span.m_top; y <= span.m_bottom; ++y) {
      const Channels pixel = ChannelsOf(source.At(x, y));
      for (int byte : {pixel.m_red, pixel.m_green, pixel.m_blue}) {
        a = (a + static_cast<uint32_t>(byte)) % kModulus;
        b = (b + a) % kModulus;
      }
    }
  }
  return b << 16 | a;
}

}  // namespace pixel_scan
