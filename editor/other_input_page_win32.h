// COtherInputPage: the input pane's "Other Input" page, which composes wait, text, tag, jump and loop lines.
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "other_input_page_ids.h"

class COtherInputPage : public InputPage {
public:
  explicit COtherInputPage(RobotEditor& editor) : InputPage(editor, IDD_OTHER_INPUT_PAGE) {}
};
