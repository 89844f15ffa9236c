// The Windows screen pixels: the screen's device context, taken once per call; one pixel with
// GetPixel, a rectangle with one BitBlt into a 32-bit top-down DIB section.
#include <windows.h>

#include <cstring>

#include "builtins/pixel_services.h"

namespace {

// Holds the screen device context from GetDC(nullptr) for one built-in call and releases it in the
// destructor, so copying is deleted to keep the context from being released twice.
class ScreenDcReader : public ScreenReader {
 public:
  explicit ScreenDcReader(HDC dc) : m_dc(dc) {}
  ~ScreenDcReader() override { ReleaseDC(nullptr, m_dc); }
  ScreenDcReader(const ScreenDcReader&) = delete;
  ScreenDcReader& operator=(const ScreenDcReader&) = delete;
  // GetPixel returns a COLORREF, which is already in 0xBBGGRR form, and returns CLR_INVALID
  // (0xFFFFFFFF) for a point outside the screen.
  uint32_t At(int x, int y) override { return GetPixel(m_dc, x, y); }

  // Virtual-screen metrics cover all monitors; left and top go negative when a monitor sits left
  // of or above the primary one.
  PixelRect Bounds() override {
    return {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
            GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }

  bool Capture(const PixelRect& rect, PixelImage& image) override {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = rect.m_width;
    info.bmiHeader.biHeight = -rect.m_height;  // top-down: rows in reading order
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = CreateCompatibleDC(m_dc);
    bool copied = false;
    // All three are needed: if the DIB section, the memory DC or its bits cannot be had, copied
    // stays false and only the handles that were made are freed below.
    if (bitmap && memory && bits) {
      // The old bitmap is selected back before cleanup because GDI cannot delete a bitmap still
      // selected into a DC.
      HGDIOBJ previous = SelectObject(memory, bitmap);
      copied = BitBlt(memory, 0, 0, rect.m_width, rect.m_height, m_dc, rect.m_left, rect.m_top,
                      SRCCOPY | CAPTUREBLT) != 0;
      SelectObject(memory, previous);
    }
    if (copied) {
      // GdiFlush makes GDI finish any batched drawing into the DIB section before its memory is
      // read directly.
      GdiFlush();
      image.m_width = rect.m_width;
      image.m_height = rect.m_height;
      // 32-bit rows carry no padding, so width times height values span the whole DIB; a 3 by 2
      // rectangle copies 6 pixels, or 24 bytes.
      image.m_pixels.resize(static_cast<size_t>(rect.m_width) * rect.m_height);
      std::memcpy(image.m_pixels.data(), bits, image.m_pixels.size() * sizeof(uint32_t));
    }
    if (memory) DeleteDC(memory);
    if (bitmap) DeleteObject(bitmap);
    return copied;
  }

 private:
  HDC m_dc;
};

class Win32Screen : public ScreenPixels {
 public:
  std::unique_ptr<ScreenReader> Open() override {
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) return nullptr;
    return std::make_unique<ScreenDcReader>(dc);
  }
};

}  // namespace

std::unique_ptr<ScreenPixels> ScreenPixels::CreateDefault() {
  return std::make_unique<Win32Screen>();
}
