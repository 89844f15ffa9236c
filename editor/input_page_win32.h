// InputPage: base class of the pages in the robot editor's input pane. A page is a child dialog
// without caption, created in its section of the pane when the editor opens and destroyed with
// the editor; it sends what the user composes to its editor. It paints itself and its labels in
// the pane's colour. The editor owns the page and outlives it. User-interface thread only.
#pragma once

#include "ui/dialog_win32.h"
#include "ui/gdi_object_win32.h"
#include "editor/robot_editor_win32.h"

// The input pane's background, behind its sections and their pages.
constexpr COLORREF kInputPaneColour = RGB(0xEC, 0xE9, 0xD8);

class InputPage : public Dialog {
 public:
  InputPage(RobotEditor& editor, int templateId) : m_editor(editor), m_templateId(templateId) {}

  // Creates the page as a hidden child of `parent` (its section of the pane).
  bool Create(HINSTANCE instance, HWND parent);

 protected:
  RobotEditor& Editor() const { return m_editor; }
  // When the point in the two fields makes no line: says why, puts the focus on the field to fix
  // and returns true.
  bool RefusesCoordinates(int xField, int yField);
  // Answers the colour messages with the pane's colour; everything else goes to the dialog.
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  INT_PTR OnControlColour(HDC dc);

  RobotEditor& m_editor;
  int m_templateId;
  GdiObject<HBRUSH> m_background;
};
