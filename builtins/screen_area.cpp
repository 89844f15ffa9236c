// One capture of a clipped rectangle, read back pixel by pixel.
#include "builtins/screen_area.h"

#include <algorithm>

#include "builtins/pixel_scan.h"

bool ScreenArea::Grab(ScreenReader& screen, int64_t left, int64_t top, int64_t right,
                      int64_t bottom) {
  // Clips the inclusive request to the screen. The screen's last column is m_left + m_width - 1,
  // computed in 64 bits. For example, with bounds starting at left 0 and width 1920, a request for
  // columns 1900 to 2000 becomes 1900 to 1919, a width of 20.
  const PixelRect bounds = screen.Bounds();
  const int64_t clippedLeft = std::max<int64_t>(left, bounds.m_left);
  const int64_t clippedTop = std::max<int64_t>(top, bounds.m_top);
  const int64_t clippedRight =
      std::min<int64_t>(right, static_cast<int64_t>(bounds.m_left) + bounds.m_width - 1);
  const int64_t clippedBottom =
      std::min<int64_t>(bottom, static_cast<int64_t>(bounds.m_top) + bounds.m_height - 1);
  // The image is cleared before any return, so an area that clips to nothing leaves an empty
  // image, and At then answers 0xFFFFFFFF everywhere.
  m_pixels = PixelImage();
  if (clippedLeft > clippedRight || clippedTop > clippedBottom) return true;
  PixelRect rect;
  rect.m_left = m_left = static_cast<int>(clippedLeft);
  rect.m_top = m_top = static_cast<int>(clippedTop);
  rect.m_width = static_cast<int>(clippedRight - clippedLeft + 1);
  rect.m_height = static_cast<int>(clippedBottom - clippedTop + 1);
  // A capture that succeeds but returns an inconsistent image, or one of another size, is
  // discarded as a failure. At therefore indexes only within the requested rectangle.
  if (!screen.Capture(rect, m_pixels) || !m_pixels.Consistent() ||
      m_pixels.m_width != rect.m_width || m_pixels.m_height != rect.m_height) {
    m_pixels = PixelImage();
    return false;
  }
  return true;
}

uint32_t ScreenArea::At(int64_t x, int64_t y) const {
  // Points outside the captured rectangle answer 0xFFFFFFFF. Inside it, the stored pixel keeps its
  // low 24 bits, with red and blue swapped into the 0xBBGGRR form.
  const int64_t column = x - m_left, row = y - m_top;
  if (column < 0 || row < 0 || column >= m_pixels.m_width || row >= m_pixels.m_height)
    return 0xFFFFFFFFu;
  return pixel_scan::SwapRedBlue(m_pixels.At(static_cast<int>(column), static_cast<int>(row)) &
                                 0xFFFFFFu);
}
