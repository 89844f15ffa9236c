// The whole virtual screen as a PNG file, encoded by Windows Imaging Component.
#include "app/screen_camera.h"

#include <windows.h>

#include "base/com_scope_win32.h"
#include "base/wide_text_win32.h"
#include "ui/screen_picture_win32.h"

bool WicScreenCamera::SaveScreen(const std::string& path) {
  ScreenPicture pixels;
  if (!CaptureVirtualScreen(pixels)) return false;
  const std::wstring widePath = WideFromAnsi(path);
  if (widePath.empty()) return false;
  ComScope com;
  if (SavePng(pixels, widePath)) return true;
  DeleteFileW(widePath.c_str());  // no half-written picture
  return false;
}
