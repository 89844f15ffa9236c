// Layout lengths scaled from 96 DPI to a window's DPI.
#include "ui/dpi_scale.h"

#include <cstdint>

int ScaleToDpi(int pixels, int dpi) {
  if (dpi <= 0 || dpi == kStandardDpi) return pixels;
  // Wide enough for any int length at any DPI a monitor reports.
  const std::int64_t scaled = static_cast<std::int64_t>(pixels) * dpi;
  const std::int64_t half = kStandardDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kStandardDpi
                                      : -((-scaled + half) / kStandardDpi));
}

PixelBox ScaleToDpi(const PixelBox& box, int dpi) {
  const int left = ScaleToDpi(box.m_x, dpi);
  const int top = ScaleToDpi(box.m_y, dpi);
  return {left, top, ScaleToDpi(box.m_x + box.m_width, dpi) - left,
          ScaleToDpi(box.m_y + box.m_height, dpi) - top};
}
