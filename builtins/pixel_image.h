// PixelImage: a rectangle of pixels in memory, row by row from the top, each pixel 0xAARRGGBB.
// Screen captures leave the alpha byte undefined; decoded pictures set it (0 is a transparent
// pixel). A value; single-threaded use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelImage {
  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_pixels;

  // False for a negative size or pixel data of another size than width x height.
  bool Consistent() const {
    return m_width >= 0 && m_height >= 0 &&
           m_pixels.size() ==
               static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
  }
  uint32_t At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
};
