// CKeyInputPage: the input pane's "Keyboard Input" page, which composes key press lines: the key
// last pressed in its key field, pressed, held down or let go, as often as its count says.
// Created in its section of the robot editor's input pane when the editor opens and destroyed
// with the editor, which owns it. User-interface thread only.
#pragma once

#include "editor/hotkey_edit_win32.h"
#include "editor/input_page_win32.h"
#include "editor/num_edit_win32.h"
#include "editor/num_spin_ctrl_win32.h"
#include "key_input_page_ids.h"

class CKeyInputPage : public InputPage {
 public:
  explicit CKeyInputPage(RobotEditor& editor) : InputPage(editor, IDD_KEY_INPUT_PAGE) {}

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void OnInsert();

  CHotKeyEdit m_key;  // plain mode: the name of the key pressed last
  CNumEdit m_count;
  CNumSpinCtrl m_countSpin;
};
