// The image matcher in memory: a 32 x 32 picture that is not there, looked for over a 1280 x 1024
// screen of varied content, exactly and with a tolerance; then a 48 x 48 picture looked for nearest
// a point, as a recorded click looks for its target, there and not there. Prints the median
// milliseconds of 21 searches per case. Portable: built natively (bench/screen_search runs it) and
// for Windows.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "builtins/image_matcher.h"
#include "tests/core/image_test_support.h"

namespace {

constexpr int kWidth = 1280, kHeight = 1024, kSide = 32, kClickSide = 48, kRuns = 21;

// Window-like content: bands of flat colour (title bars, backgrounds) crossed by busy stripes
// (text).
PixelImage Screen() {
  PixelImage screen = Canvas(kWidth, kHeight, 0);
  uint32_t noise = 12345;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1103515245u + 12345u;
      const bool busy = (y / 16) % 3 == 0 && (x / 64) % 2 == 0;
      const uint32_t flat = (y / 128) % 2 ? 0xF0F0F0u : 0x3A6EA5u;
      screen.m_pixels[static_cast<size_t>(y) * kWidth + x] = busy ? (noise >> 8 & 0xFFFFFFu) : flat;
    }
  }
  return screen;
}

// A copy of the screen's busy part at (128, 0), its bottom-right pixel changed: it is nowhere.
PixelImage NearCopy(const PixelImage& screen, int side = kSide) {
  PixelImage picture = Cut(screen, 128, 0, side, side);
  for (uint32_t& pixel : picture.m_pixels) pixel |= 0xFF000000u;
  picture.m_pixels.back() ^= 0x808080u;
  return picture;
}

// Flat background with one dot of another colour in its centre: every place's first pixels match.
PixelImage DotOnBackground() {
  PixelImage picture = Canvas(kSide, kSide, 0xFFF0F0F0u);
  Paint(picture, kSide / 2, kSide / 2, 1, 1, 0xFF00FF00u);
  return picture;
}

// The median of the searches' times; -1 when a search answers other than `found`.
double MedianMs(const std::function<bool()>& search, bool found) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const bool answer = search();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
    if (answer != found) return -1;
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

double FirstPlaceMs(const PixelImage& screen, const PixelImage& picture, int tolerance) {
  const ImageMatcher matcher(picture, tolerance, ImageMatcher::kNoTransparentColour);
  int x = 0, y = 0;
  return MedianMs([&] { return matcher.Find(screen, x, y); }, false);
}

// Nearest (nearX, nearY) with the tolerance a recorded click uses.
double NearestMs(const PixelImage& screen, const PixelImage& picture, int nearX, int nearY,
                 bool found) {
  const ImageMatcher matcher(picture, 16, ImageMatcher::kNoTransparentColour);
  int x = 0, y = 0;
  return MedianMs([&] { return matcher.FindNearest(screen, nearX, nearY, x, y); }, found);
}

}  // namespace

int main() {
  const PixelImage screen = Screen();
  const PixelImage nearCopy = NearCopy(screen), dot = DotOnBackground();
  std::printf("| %-52s | %9s |\n", "32x32 picture over 1280x1024 in memory, no match", "median ms");
  std::printf("|------------------------------------------------------|-----------|\n");
  std::printf("| %-52s | %9.2f |\n", "near copy of busy content, exact",
              FirstPlaceMs(screen, nearCopy, 0));
  std::printf("| %-52s | %9.2f |\n", "near copy of busy content, tolerance 16",
              FirstPlaceMs(screen, nearCopy, 16));
  std::printf("| %-52s | %9.2f |\n", "dot on the screen's background, exact",
              FirstPlaceMs(screen, dot, 0));
  std::printf("| %-52s | %9.2f |\n", "dot on the screen's background, tolerance 16",
              FirstPlaceMs(screen, dot, 16));
  // The picture lies at (128, 0); the recorded place is elsewhere.
  const PixelImage target = Cut(screen, 128, 0, kClickSide, kClickSide);
  std::printf("| %-52s | %9s |\n", "48x48 picture nearest a point, tolerance 16", "median ms");
  std::printf("|------------------------------------------------------|-----------|\n");
  std::printf("| %-52s | %9.2f |\n", "at the point", NearestMs(screen, target, 128, 0, true));
  std::printf("| %-52s | %9.2f |\n", "200 pixels from the point",
              NearestMs(screen, target, 128, 200, true));
  std::printf("| %-52s | %9.2f |\n", "across the screen from the point",
              NearestMs(screen, target, 1200, 950, true));
  std::printf("| %-52s | %9.2f |\n", "not there",
              NearestMs(screen, NearCopy(screen, kClickSide), 600, 500, false));
  return 0;
}
