// COtherInputPage: the input pane's "Other Input" page, which composes waits, typed text, tags
// and jumps to them, loops, and waits for a window. It lists the tags inserted since the editor
// opened, for the jumps, and numbers each new loop above every loop the robot already holds, so
// that no two loops share a counting variable.
//
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/input_page_win32.h"
#include "editor/num_edit_win32.h"
#include "editor/num_spin_ctrl_win32.h"
#include "other_input_page_ids.h"

class COtherInputPage : public InputPage {
 public:
  explicit COtherInputPage(RobotEditor& editor) : InputPage(editor, IDD_OTHER_INPUT_PAGE) {}

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void OnInsertWait();
  void OnInsertText();
  void OnInsertTag();
  void OnInsertSwitch();
  void OnInsertLoopStart();
  void OnInsertWindowWait();

  CNumEdit m_waitInterval;
  CNumSpinCtrl m_waitSpin;
  CNumEdit m_loopCount;
  CNumSpinCtrl m_loopSpin;
  CNumEdit m_windowSeconds;
  CNumSpinCtrl m_windowSpin;
  int m_loopCounter = 0;  // the number of the last loop this page inserted
};
