// PathOverlay: a robot's path drawn over the whole virtual screen: numbered points for its moves,
// marks for its clicks, lines for its drags and the outlines of its recorded windows, the
// selected step's point highlighted. It never takes the keyboard, the mouse or the focus (clicks
// go through it to the windows below) and sends no input; it goes away with Escape, a click
// outside the editor, or by itself after a while.
//
// Owned by the robot editor, which shows it and moves its highlight; it ends with the editor at
// the latest. User-interface thread only.
#pragma once

#include <windows.h>

#include "editor/robot_path.h"
#include "ui/window_win32.h"

class PathOverlay : public Window {
 public:
  // Draws `path` topmost over every monitor, the mark of `selectedRow` highlighted. Clicks in
  // `editor` leave it shown, so that another step can be selected there.
  bool Show(HINSTANCE instance, HWND editor, RobotPath path, int selectedRow);
  // Highlights the mark of `selectedRow` (see MarkOfRow).
  void HighlightRow(int selectedRow);
  bool Shown() const { return Exists(); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Escape (the editor ends the drawing itself when Escape reaches it), a click outside the
  // editor or the time: whichever comes first ends the drawing.
  void OnWatchTimer();
  void OnPaint();
  void Paint(HDC dc);
  POINT ClientPoint(ScreenPoint at) const;

  HWND m_editor = nullptr;
  RobotPath m_path;
  int m_highlighted = -1;
  POINT m_origin{};  // the virtual screen's top left corner
  SIZE m_size{};
  int m_dpi = 96;
  DWORD m_shownAt = 0;
};
