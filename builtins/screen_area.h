// ScreenArea: the pixels of one screen rectangle read with a single capture, answered from
// memory afterwards, for the colour and image built-ins. A value, held for one call; engine thread.
#pragma once

#include <cstdint>

#include "builtins/pixel_image.h"
#include "builtins/pixel_services.h"

class ScreenArea {
 public:
  // Reads the part of [left, right] x [top, bottom] (inclusive) that lies on the screen; an area
  // wholly off the screen reads nothing and succeeds. False when the capture fails.
  bool Grab(ScreenReader& screen, int64_t left, int64_t top, int64_t right, int64_t bottom);
  // The pixel in the system's 0xBBGGRR form, as ScreenReader::At answers it: 0xFFFFFFFF off the
  // screen.
  uint32_t At(int64_t x, int64_t y) const;

  // What was captured, and where its top-left pixel lies on the screen.
  const PixelImage& Pixels() const { return m_pixels; }
  int Left() const { return m_left; }
  int Top() const { return m_top; }

 private:
  int m_left = 0;
  int m_top = 0;
  PixelImage m_pixels;
};
