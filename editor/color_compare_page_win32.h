// CColorComparePage: the input pane's "Advanced Input" page, which composes colour tests.
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "color_compare_page_ids.h"

class CColorComparePage : public InputPage {
public:
  explicit CColorComparePage(RobotEditor& editor) : InputPage(editor, IDD_COLOR_COMPARE_PAGE) {}
};
