// CMouseInputPage: the input pane's "Mouse Input" page, which composes click, move and relative move lines.
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "mouse_input_page_ids.h"

class CMouseInputPage : public InputPage {
public:
  explicit CMouseInputPage(RobotEditor& editor) : InputPage(editor, IDD_MOUSE_INPUT_PAGE) {}
};
