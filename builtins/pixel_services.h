// ScreenPixels: reads screen pixels for the colour and image built-ins. Owned by the engine's
// service registry, created on first use; tests put a painted fake in its place. Engine thread
// only.
#pragma once

#include <cstdint>
#include <memory>

#include "builtins/pixel_image.h"

// A rectangle of the screen in screen coordinates.
struct PixelRect {
  int m_left = 0;
  int m_top = 0;
  int m_width = 0;
  int m_height = 0;
};

// An open view of the screen, held for one built-in call.
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  // One pixel in the system's 0xBBGGRR form; 0xFFFFFFFF outside the screen.
  virtual uint32_t At(int x, int y) = 0;
  // The part of the plane the screen covers (all monitors).
  virtual PixelRect Bounds() = 0;
  // `rect`, which lies inside Bounds(), read at once; false when it cannot be read.
  virtual bool Capture(const PixelRect& rect, PixelImage& image) = 0;
};

class ScreenPixels {
 public:
  virtual ~ScreenPixels() = default;
  // Null when the screen cannot be read.
  virtual std::unique_ptr<ScreenReader> Open() = 0;

  static std::unique_ptr<ScreenPixels> CreateDefault();
};
