// CKeyInputPage: the input pane's "Keyboard Input" page, which composes key press lines.
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "key_input_page_ids.h"

class CKeyInputPage : public InputPage {
public:
  explicit CKeyInputPage(RobotEditor& editor) : InputPage(editor, IDD_KEY_INPUT_PAGE) {}
};
