// Window DPI and bitmaps stretched to it.
#include "ui/dpi_scale_win32.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Windows 10 and later tell each window's DPI; older systems have one DPI for the whole screen.
GetDpiForWindowFunction DpiForWindowFunction() {
  static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  return function;
}

}  // namespace

int WindowDpi(HWND window) {
  if (GetDpiForWindowFunction dpiForWindow = DpiForWindowFunction();
      dpiForWindow != nullptr && window != nullptr) {
    if (const UINT dpi = dpiForWindow(window); dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi;
}

GdiObject<HBITMAP> LoadBitmapAtDpi(HINSTANCE instance, int bitmapId, UINT flags, int dpi) {
  GdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
      LoadImageA(instance, MAKEINTRESOURCEA(bitmapId), IMAGE_BITMAP, 0, 0, flags)));
  BITMAP size{};
  if (bitmap == nullptr || ScaleToDpi(kStandardDpi, dpi) == kStandardDpi ||
      GetObjectA(bitmap.get(), sizeof size, &size) == 0) {
    return bitmap;
  }
  HANDLE stretched = CopyImage(bitmap.get(), IMAGE_BITMAP, ScaleToDpi(size.bmWidth, dpi),
                               ScaleToDpi(size.bmHeight, dpi), LR_CREATEDIBSECTION);
  // Unstretched is still better than no picture.
  if (stretched != nullptr) bitmap.reset(static_cast<HBITMAP>(stretched));
  return bitmap;
}
