// RecordingScreen: what the recorder reads of the screen to remember what a press hits: the
// screen's bounds, a rectangle's pixels, and a picture's PNG bytes. Holds no window; one per
// recording, on the thread that handles the hook's messages (COM is started there for encoding).
#pragma once

#include <memory>
#include <string>

#include "builtins/pixel_image.h"
#include "builtins/pixel_services.h"

class RecordingScreen {
 public:
  // All monitors.
  PixelRect Bounds() const;
  // `rect` lies inside Bounds(); false when it cannot be read.
  bool Capture(const PixelRect& rect, PixelImage& pixels);
  // The pixels as an opaque 24-bit PNG file; "" when the encoder fails.
  std::string EncodePng(const PixelImage& pixels) const;

 private:
  std::unique_ptr<ScreenPixels> m_screen = ScreenPixels::CreateDefault();
};
