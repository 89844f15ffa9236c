// Colour built-ins: CHECKCOLOR, PIXELGETCOLOR, PIXELSEARCH and PIXELCHECKSUM.
#include <algorithm>
#include <cstdint>

#include "builtins/mouse.h"
#include "builtins/mouse_services.h"
#include "builtins/pixel_scan.h"
#include "builtins/pixel_services.h"
#include "builtins/screen_area.h"
#include "engine/builtin_context.h"

namespace {

using builtins::PixelOrigin;
using pixel_scan::Channels;
using pixel_scan::ChannelsOf;
using pixel_scan::SwapRedBlue;

// The screen for one call; when it cannot be read the call answers `failure` with error 1.
std::unique_ptr<ScreenReader> OpenScreen(BuiltinContext& context, Variant& result, int failure) {
  // Open gives null when the screen cannot be read; the caller then owns the failure answer
  // already written.
  std::unique_ptr<ScreenReader> screen = context.Services().Get<ScreenPixels>().Open();
  if (!screen) {
    result.SetInt(failure);
    context.SetErrorCode(1);
  }
  return screen;
}

// The rectangle of arguments 0 to 3, moved by the pixel origin.
pixel_scan::Span ArgumentSpan(const ArgList& args, int left, int top) {
  // The origin is added in 64 bits, so large arguments cannot overflow.
  return {static_cast<int64_t>(ArgInt(args, 0)) + left, static_cast<int64_t>(ArgInt(args, 1)) + top,
          static_cast<int64_t>(ArgInt(args, 2)) + left,
          static_cast<int64_t>(ArgInt(args, 3)) + top};
}

// One capture of `span`; a screen that cannot be read answers `failure` with error 1.
bool GrabSpan(BuiltinContext& context, const pixel_scan::Span& span, ScreenArea& area,
              Variant& result, int failure) {
  std::unique_ptr<ScreenReader> screen = OpenScreen(context, result, failure);
  if (!screen) return false;
  // A failed grab gets the same failure answer as an unreadable screen.
  if (area.Grab(*screen, span.m_left, span.m_top, span.m_right, span.m_bottom)) return true;
  result.SetInt(failure);
  context.SetErrorCode(1);
  return false;
}

}  // namespace

namespace builtins {

// Restores (0, 0) whatever a failed foreground lookup left in left and top.
void PixelOrigin(BuiltinContext& context, int& left, int& top) {
  left = top = 0;
  if (context.Options().m_pixelCoordMode == 0 &&
      !context.Services().Get<MousePort>().ForegroundOrigin(left, top)) {
    left = top = 0;
  }
}

// Always screen coordinates and separate channels, whatever the pixel and colour modes say.
int CheckColor(BuiltinContext& context, const ArgList& args, Variant& result) {
  int x = ArgInt(args, 0), y = ArgInt(args, 1);
  // (-1, -1) means the pixel under the cursor.
  if (x == -1 && y == -1) context.Services().Get<MousePort>().CursorPos(x, y);
  // An unreadable screen is no match.
  ScreenArea area;
  // Captures only the one pixel; failure answers 0.
  if (!GrabSpan(context, {x, y, x, y}, area, result, 0)) return 0;
  Channels pixel = ChannelsOf(area.At(x, y));
  Channels wanted = {ArgInt(args, 2), ArgInt(args, 3), ArgInt(args, 4)};
  bool equal = pixel.m_red == wanted.m_red && pixel.m_green == wanted.m_green &&
               pixel.m_blue == wanted.m_blue;
  // The bounds are strict, so each channel must lie within 19 of its target.
  auto near = [](int channel, int target) {
    return channel > target - 20 && channel < target + 20;
  };
  // Any mode other than 0, 1 or 2 leaves the result unset.
  switch (ArgInt(args, 5)) {
    case 0:
      result.SetInt(equal ? 1 : 0);
      break;
    case 1:
      result.SetInt(equal ? 0 : 1);
      break;
    case 2:
      result.SetInt(near(pixel.m_red, wanted.m_red) && near(pixel.m_green, wanted.m_green) &&
                            near(pixel.m_blue, wanted.m_blue)
                        ? 1
                        : 0);
      break;
    default:
      break;
  }
  return 0;
}

int PixelGetColor(BuiltinContext& context, const ArgList& args, Variant& result) {
  int left = 0, top = 0;
  PixelOrigin(context, left, top);
  // An unreadable screen answers -1.
  std::unique_ptr<ScreenReader> screen = OpenScreen(context, result, -1);
  if (!screen) return 0;
  // A single pixel is read straight from the screen, without a capture.
  uint32_t pixel = screen->At(ArgInt(args, 0) + left, ArgInt(args, 1) + top);
  // Colour mode 0 reports 0xRRGGBB, so the system's 0xBBGGRR value is swapped.
  if (context.Options().m_colorMode == 0) pixel = SwapRedBlue(pixel);
  result.SetInt(static_cast<int>(pixel));
  return 0;
}

int PixelSearch(BuiltinContext& context, const ArgList& args, Variant& result) {
  int left = 0, top = 0;
  PixelOrigin(context, left, top);
  uint32_t colour = static_cast<uint32_t>(ArgInt(args, 4));
  // The wanted colour is brought into the system order that ChannelsOf reads.
  if (context.Options().m_colorMode == 0) colour = SwapRedBlue(colour);
  // The shade is held to 0 to 255; a step below 1 becomes 1, so the scan always advances.
  int shade = std::clamp(ArgInt(args, 5), 0, 255);
  int step = std::max(1, ArgInt(args, 6, 1));
  const pixel_scan::Span span = ArgumentSpan(args, left, top);
  ScreenArea area;
  std::unique_ptr<ScreenReader> screen = context.Services().Get<ScreenPixels>().Open();
  int64_t x = 0, y = 0;
  // No screen, a failed grab or no match all end in error 1 with the result left unset.
  if (screen && area.Grab(*screen, span.m_left, span.m_top, span.m_right, span.m_bottom) &&
      pixel_scan::Search(area, span, colour, shade, step, x, y)) {
    result.CreateArray({2});
    // The found point is turned back into the caller's coordinates.
    result.Element({0})->SetInt(static_cast<int>(x - left));
    result.Element({1})->SetInt(static_cast<int>(y - top));
    return 0;
  }
  context.SetErrorCode(1);
  return 0;
}

int PixelChecksum(BuiltinContext& context, const ArgList& args, Variant& result) {
  int left = 0, top = 0;
  PixelOrigin(context, left, top);
  const pixel_scan::Span span = ArgumentSpan(args, left, top);
  ScreenArea area;
  if (!GrabSpan(context, span, area, result, 0)) return 0;
  // The 32-bit checksum is stored as a double, so values above INT_MAX stay positive.
  result.SetDouble(pixel_scan::Checksum(area, span));
  return 0;
}

}  // namespace builtins
