// CColorComparePage: the input pane's "Advanced Input" page, which composes colour tests: an If
// line for the colour at the pointer or at a point, with its "Else" and "EndIf". It shows the
// pointer's position ten times a second; the global hotkey Ctrl+Alt+C puts the pointer's
// position into the point fields, wherever the pointer is. Its colour list starts with black,
// red, green, blue and white; colours picked with the pick colour dialog go on top.
//
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it; its timer and hotkey live exactly as long as its window, also
// while its section is collapsed. User-interface thread only.
#pragma once

#include "color_compare_page_ids.h"
#include "editor/color_text.h"
#include "editor/input_page_win32.h"
#include "ui/link_static_win32.h"
#include "editor/num_edit_win32.h"
#include "editor/pointer_display_win32.h"
#include "editor/window_hotkey_win32.h"

class CColorComparePage : public InputPage {
 public:
  explicit CColorComparePage(RobotEditor& editor) : InputPage(editor, IDD_COLOR_COMPARE_PAGE) {}

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void AddColor(const ColorEntry& entry, int index);
  void SetFollowingPoint(bool following);
  void OnGetColor();
  void OnInsert();
  void OnHotkey(WPARAM id);
  void DrawColorItem(const DRAWITEMSTRUCT& item);
  void ShowPointer();

  CNumEdit m_pointX;
  CNumEdit m_pointY;
  LinkStatic m_getColorLink;
  LinkStatic m_helpLink;
  WindowHotkey m_pointKey;
  PointerTimer m_pointerTimer;
};
