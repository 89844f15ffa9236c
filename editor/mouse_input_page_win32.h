// CMouseInputPage: the input pane's "Mouse Input" page, which composes clicks, moves to a point
// and moves relative to the pointer. It shows the pointer's position ten times a second, and the
// global hotkey Ctrl+Alt+P puts that position into the move fields, wherever the pointer is.
// "Measure relative distance" fills the relative move from the measure path dialog.
//
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it; its timer and hotkey live exactly as long as its window, also
// while its section is collapsed. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "ui/link_static_win32.h"
#include "editor/num_edit_win32.h"
#include "editor/num_spin_ctrl_win32.h"
#include "editor/pointer_display_win32.h"
#include "editor/screen_point.h"
#include "editor/window_hotkey_win32.h"
#include "mouse_input_page_ids.h"

class CMouseInputPage : public InputPage {
 public:
  explicit CMouseInputPage(RobotEditor& editor) : InputPage(editor, IDD_MOUSE_INPUT_PAGE) {}

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void OnClickOptionChanged();
  void OnInsertClick();
  void OnInsertMove();
  void OnInsertRelativeMove();
  void OnMeasure();
  void OnHotkey(WPARAM id);
  void ShowPointer();

  CNumEdit m_clickCount;
  CNumSpinCtrl m_clickSpin;
  CNumEdit m_relativeX;
  CNumEdit m_relativeY;
  LinkStatic m_helpLink;
  LinkStatic m_measureLink;
  WindowHotkey m_pointKey;
  PointerTimer m_pointerTimer;
  ScreenPoint m_shownPointer;  // the position the page shows, at most one timer period old
};
