// The screen built-ins under Wine: PIXELSEARCH with no match and PIXELCHECKSUM over the whole
// virtual screen, read pixel by pixel (the old way) against one capture (the built-ins now), and
// IMAGESEARCH of a 32 x 32 picture that is not there, capture, decoding and matching included.
// Prints median milliseconds; the pixel-by-pixel reads are timed once over a band of the screen
// and scaled to its whole height, since a whole screen of them takes minutes.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/precise_clock_win32.h"
#include "builtins/image.h"
#include "builtins/mouse.h"
#include "builtins/pixel_scan.h"
#include "builtins/robot_images.h"
#include "builtins/screen_area.h"
#include "builtins/table.h"
#include "engine/headless_host.h"
#include "engine/script_engine.h"
#include "runner/script_source.h"
#include "tests/core/image_test_support.h"

namespace {

constexpr int kRuns = 11;
constexpr int kBandRows = 32;
constexpr uint32_t kAbsentColour = 0x123457;  // 0xBBGGRR, on no test screen

double MedianMs(int runs, const std::function<void()>& work) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const double start = NowMicroseconds();
    work();
    ms.push_back((NowMicroseconds() - start) / 1000.0);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// A BMP file of 32 x 32 pixels of a pattern no desktop shows.
std::string PatternBmp() {
  PixelImage pattern = Canvas(32, 32, 0);
  for (size_t i = 0; i < pattern.m_pixels.size(); ++i)
    pattern.m_pixels[i] = static_cast<uint32_t>(i) * 2654435761u >> 8;
  return BmpBytes(pattern);
}

struct Bench {
  HeadlessHost m_host{HeadlessHost::Clock::kReal, true};
  ScriptSource m_source{std::vector<std::string>{}};
  ScriptEngine m_engine{m_source, m_host, BuiltinFunctions()};
};

}  // namespace

int main() {
  SetProcessDPIAware();
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN),
            height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const pixel_scan::Span screenSpan = {left, top, left + width - 1, top + height - 1};
  const pixel_scan::Span band = {left, top, left + width - 1, top + kBandRows - 1};
  std::unique_ptr<ScreenReader> screen = ScreenPixels::CreateDefault()->Open();
  if (!screen) {
    std::printf("the screen cannot be read\n");
    return 1;
  }
  const pixel_scan::LiveScreen live{*screen};
  const double scale = static_cast<double>(height) / kBandRows;
  int64_t x = 0, y = 0;
  uint32_t sink = 0;

  const double oldSearch =
      scale * MedianMs(1, [&] { pixel_scan::Search(live, band, kAbsentColour, 0, 1, x, y); });
  const double newSearch = MedianMs(kRuns, [&] {
    ScreenArea area;
    area.Grab(*screen, screenSpan.m_left, screenSpan.m_top, screenSpan.m_right,
              screenSpan.m_bottom);
    if (pixel_scan::Search(area, screenSpan, kAbsentColour, 0, 1, x, y))
      std::printf("(the colour is on the screen)\n");
  });
  const double oldChecksum = scale * MedianMs(1, [&] { sink += pixel_scan::Checksum(live, band); });
  const double newChecksum = MedianMs(kRuns, [&] {
    ScreenArea area;
    area.Grab(*screen, screenSpan.m_left, screenSpan.m_top, screenSpan.m_right,
              screenSpan.m_bottom);
    sink += pixel_scan::Checksum(area, screenSpan);
  });
  const double capture = MedianMs(kRuns, [&] {
    ScreenArea area;
    area.Grab(*screen, screenSpan.m_left, screenSpan.m_top, screenSpan.m_right,
              screenSpan.m_bottom);
  });

  Bench bench;
  bench.m_engine.Services().Get<RobotImages>().Set({{"pattern", PatternBmp(), 0}});
  const ArgList args({Variant::FromString("pattern"), Variant::FromInt(left), Variant::FromInt(top),
                      Variant::FromInt(left + width - 1), Variant::FromInt(top + height - 1)});
  bool found = false;
  const double imageSearch = MedianMs(kRuns, [&] {
    Variant result;
    builtins::ImageSearch(bench.m_engine, args, result);
    found = found || result.IsArray();
  });

  std::printf("virtual screen %dx%d at (%d, %d)\n", width, height, left, top);
  std::printf("| %-46s | %12s | %12s | %8s |\n", "whole screen (median ms)", "pixel reads",
              "one capture", "speed-up");
  std::printf(
      "|------------------------------------------------|--------------|--------------|----------|"
      "\n");
  std::printf("| %-46s | %12.1f | %12.1f | %7.0fx |\n", "PIXELSEARCH, no match", oldSearch,
              newSearch, oldSearch / newSearch);
  std::printf("| %-46s | %12.1f | %12.1f | %7.0fx |\n", "PIXELCHECKSUM", oldChecksum, newChecksum,
              oldChecksum / newChecksum);
  std::printf("| %-46s | %12s | %12.1f | %8s |\n", "the capture alone", "", capture, "");
  std::printf(
      "| %-46s | %12s | %12.1f | %8s |\n",
      found ? "IMAGESEARCH 32x32 (FOUND: not a miss)" : "IMAGESEARCH 32x32, no match, all included",
      "", imageSearch, "");
  return sink == 1 ? 2 : 0;  // keeps the checksums from being optimised away
}
