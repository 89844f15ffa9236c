// Pictures for the image tests: a canvas of one colour with rectangles painted on it, the same
// pixels as the bytes of a 24-bit BMP file, and a screen that shows a picture.
#pragma once

#include <cstdint>
#include <string>

#include "builtins/pixel_image.h"
#include "builtins/pixel_services.h"

inline PixelImage Canvas(int width, int height, uint32_t colour) {
  PixelImage image;
  image.m_width = width;
  image.m_height = height;
  image.m_pixels.assign(static_cast<size_t>(width) * height, colour);
  return image;
}

inline void Paint(PixelImage& image, int left, int top, int width, int height, uint32_t colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x)
      image.m_pixels[static_cast<size_t>(y) * image.m_width + x] = colour;
  }
}

// The part of `image` at (left, top), width x height.
inline PixelImage Cut(const PixelImage& image, int left, int top, int width, int height) {
  PixelImage part = Canvas(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      part.m_pixels[static_cast<size_t>(y) * width + x] = image.At(left + x, top + y);
  }
  return part;
}

inline std::string BmpBytes(const PixelImage& image) {
  const int rowSize = (image.m_width * 3 + 3) / 4 * 4;
  const uint32_t dataSize = static_cast<uint32_t>(rowSize * image.m_height);
  std::string bytes;
  auto put = [&bytes](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  bytes += "BM";
  put(54 + dataSize, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(image.m_width), 4);
  put(static_cast<uint32_t>(image.m_height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(dataSize, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int y = image.m_height - 1; y >= 0; --y) {
    for (int x = 0; x < image.m_width; ++x) put(image.At(x, y) & 0xFFFFFF, 3);
    for (int pad = image.m_width * 3; pad < rowSize; ++pad) bytes += '\0';
  }
  return bytes;
}

// A screen that shows `shown`, its top-left pixel at (0, 0); `shown` must outlive the reader.
class PictureReader : public ScreenReader {
 public:
  explicit PictureReader(const PixelImage& shown) : m_shown(shown) {}
  uint32_t At(int x, int y) override { return m_shown.At(x, y); }
  PixelRect Bounds() override { return {0, 0, m_shown.m_width, m_shown.m_height}; }
  bool Capture(const PixelRect& rect, PixelImage& image) override {
    image = Cut(m_shown, rect.m_left, rect.m_top, rect.m_width, rect.m_height);
    return true;
  }

 private:
  const PixelImage& m_shown;
};
