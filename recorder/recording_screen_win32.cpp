// RecordingScreen: the screen's pixels through a screen device context, PNG through the picture
// encoder of the window kit.
#include "recorder/recording_screen_win32.h"

#include <windows.h>

#include "base/com_scope_win32.h"
#include "ui/screen_picture_win32.h"

PixelRect RecordingScreen::Bounds() const {
  return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
          GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

bool RecordingScreen::Capture(const PixelRect& rect, PixelImage& pixels) {
  std::unique_ptr<ScreenReader> reader = m_screen->Open();
  return reader != nullptr && reader->Capture(rect, pixels);
}

std::string RecordingScreen::EncodePng(const PixelImage& pixels) const {
  ScreenPicture picture;
  picture.m_width = pixels.m_width;
  picture.m_height = pixels.m_height;
  picture.m_stride = static_cast<UINT>((pixels.m_width * 3 + 3) & ~3);
  picture.m_bytes.assign(static_cast<std::size_t>(picture.m_stride) * pixels.m_height, 0);
  for (int y = 0; y < pixels.m_height; ++y) {
    BYTE* row = &picture.m_bytes[static_cast<std::size_t>(y) * picture.m_stride];
    for (int x = 0; x < pixels.m_width; ++x) {
      const uint32_t pixel = pixels.At(x, y);  // 0xAARRGGBB; the alpha byte is not kept
      row[x * 3] = static_cast<BYTE>(pixel);
      row[x * 3 + 1] = static_cast<BYTE>(pixel >> 8);
      row[x * 3 + 2] = static_cast<BYTE>(pixel >> 16);
    }
  }
  ComScope com;
  return ::EncodePng(picture);
}
