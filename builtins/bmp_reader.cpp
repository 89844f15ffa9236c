// Uncompressed BMP: a 14-byte file header, an info header of at least 40 bytes, then rows of
// pixels padded to four bytes, bottom-up unless the height is negative.
#include "builtins/bmp_reader.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Larger pictures are refused rather than allocated: no screen is this big.
constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

// Builds a little-endian number by taking the highest of `size` bytes first and shifting it up:
// bytes 0x36 0x00 0x00 0x00 with size 4 give 0x36. The caller must keep at + size within the
// string.
uint32_t ReadLittle(const std::string& bytes, std::size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

// Clearing the image first is what leaves it empty on every false return below.
bool DecodeBmp(const std::string& bytes, PixelImage& image) {
  image = PixelImage();
  constexpr std::size_t kHeadersSize = 14 + 40;
  if (bytes.size() < kHeadersSize || bytes.compare(0, 2, "BM") != 0) return false;
  const uint32_t dataOffset = ReadLittle(bytes, 10, 4);
  const int32_t width = static_cast<int32_t>(ReadLittle(bytes, 18, 4));
  const int32_t height = static_cast<int32_t>(ReadLittle(bytes, 22, 4));
  const uint32_t bitsPerPixel = ReadLittle(bytes, 28, 2);
  const uint32_t compression = ReadLittle(bytes, 30, 4);
  constexpr uint32_t kRgb = 0, kBitFields = 3;
  // Width must be positive. A negative height is kept as the top-down flag, but INT32_MIN is
  // refused because its magnitude has no int32 form. Only uncompressed 24-bit, or 32-bit with
  // bitfields, gets through.
  if (width <= 0 || height == 0 || height == INT32_MIN ||
      (bitsPerPixel != 24 && bitsPerPixel != 32) ||
      !(compression == kRgb || (compression == kBitFields && bitsPerPixel == 32))) {
    return false;
  }
  const int64_t rows = std::llabs(static_cast<int64_t>(height));
  if (static_cast<int64_t>(width) * rows > kMaxPixels) return false;
  const int64_t bytesPerPixel = bitsPerPixel / 8;
  // Rows are padded to a multiple of four bytes: width 5 at 24 bits is 15 bytes, stored as 16.
  const int64_t rowSize = (width * bytesPerPixel + 3) / 4 * 4;
  if (dataOffset < kHeadersSize ||
      static_cast<int64_t>(dataOffset) + rowSize * rows > static_cast<int64_t>(bytes.size())) {
    return false;
  }
  image.m_width = width;
  image.m_height = static_cast<int>(rows);
  image.m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  for (int64_t row = 0; row < rows; ++row) {
    // A positive height means the file stores the bottom row first, so output row 0 reads the last
    // stored row.
    const int64_t sourceRow = height > 0 ? rows - 1 - row : row;
    const std::size_t start = dataOffset + static_cast<std::size_t>(sourceRow * rowSize);
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t colour =
          ReadLittle(bytes, start + static_cast<std::size_t>(x * bytesPerPixel), 3);
      // Only the first three bytes of each pixel are read, so a fourth byte in 32-bit files is
      // dropped and every pixel is made opaque.
      image.m_pixels[static_cast<std::size_t>(row * width + x)] = 0xFF000000u | colour;
    }
  }
  return true;
}
