// The whole virtual screen as a PNG file, encoded by Windows Imaging Component.
#include "app/screen_camera.h"

#include <windows.h>

#include "app/screen_picture.h"
#include "builtins/com_scope_win32.h"

namespace {

std::wstring WidePath(const std::string& path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
  wide.resize(static_cast<std::size_t>(length - 1));
  return wide;
}

}  // namespace

bool WicScreenCamera::SaveScreen(const std::string& path) {
  ScreenPixels pixels;
  if (!CaptureVirtualScreen(pixels)) return false;
  const std::wstring widePath = WidePath(path);
  if (widePath.empty()) return false;
  ComScope com;
  if (SavePng(pixels, widePath)) return true;
  DeleteFileW(widePath.c_str());  // no half-written picture
  return false;
}
