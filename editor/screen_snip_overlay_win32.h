// ScreenSnipOverlay: the frozen screen, shown topmost over every monitor, on which the user drags
// a rectangle to pick part of it; Escape, a right click or leaving the overlay for another window
// picks nothing. Coordinates are the screen's real pixels (the program is per-monitor DPI aware).
//
// Made on the stack by the image page for one pick; Pick runs its own message loop and returns
// once the user has chosen, the window gone. User-interface thread only.
#pragma once

#include <optional>

#include "ui/gdi_object_win32.h"
#include "ui/screen_picture_win32.h"
#include "ui/window_win32.h"

class ScreenSnipOverlay : public Window {
 public:
  // Shows `screen` where it was captured and waits for the user: the rectangle dragged, in
  // screen coordinates, or nothing.
  std::optional<RECT> Pick(HINSTANCE instance, const ScreenPicture& screen);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnButtonDown(POINT at);
  void OnMouseMove(POINT at);
  void OnButtonUp(POINT at);
  void Finish(std::optional<RECT> chosen);
  void OnPaint();
  // The dragged rectangle in client coordinates, corners in any order made left-top first.
  RECT Selection() const;

  const ScreenPicture* m_screen = nullptr;
  GdiObject<HBITMAP> m_frozen;
  POINT m_anchor{};
  POINT m_current{};
  bool m_dragging = false;
  bool m_done = false;
  bool m_wasActive = false;
  std::optional<RECT> m_chosen;
};
