// The pointer's position and flicker-free text updates.
#include "editor/pointer_display_win32.h"

#include "ui/dialog_win32.h"

ScreenPoint PointerPosition() {
  POINT point{};
  GetCursorPos(&point);
  return {point.x, point.y};
}

void ShowChangedText(HWND control, const std::string& text) {
  if (WindowText(control) != text) SetWindowTextA(control, text.c_str());
}
