// What the insert pages and the measure path dialog show of the pointer ten times a second: the
// timer, the screen position, and texts set only when they change, so the statics do not flicker.
// User-interface thread only.
#pragma once

#include <windows.h>

#include <string>

#include "editor/screen_point.h"

// The timer that has a window show the pointer's position ten times a second, as WM_TIMER with
// the identifier kId. Lives with the window: the window's destruction ends it too.
class PointerTimer {
 public:
  static constexpr UINT_PTR kId = 0x5054;

  void Start(HWND window) {
    m_window = window;
    SetTimer(window, kId, 100, nullptr);
  }
  void Stop() { KillTimer(m_window, kId); }

 private:
  HWND m_window = nullptr;
};

// The pointer's position in screen coordinates.
ScreenPoint PointerPosition();

// Sets the control's text unless it already shows `text`.
void ShowChangedText(HWND control, const std::string& text);
