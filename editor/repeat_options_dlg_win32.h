// CRepeatOptionsDlg: the modal "Robot Repeat Options" dialog (resource 140), which asks whether a
// robot runs a number of times or until its end key is pressed. It always opens with the first
// choice and a count of 1. Lives on the caller's stack for one DoModal; after OK the caller reads
// Choice and Count. User-interface thread only.
#pragma once

#include "ui/dialog_win32.h"
#include "editor/num_edit_win32.h"
#include "editor/num_spin_ctrl_win32.h"
#include "editor/repeat_options.h"

class CRepeatOptionsDlg : public Dialog {
 public:
  int Choice() const { return m_choice; }
  // Between 1 and 999,999, whatever was typed.
  int Count() const { return m_count; }

 protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  int m_choice = kRepeatTimes;
  int m_count = 1;
  // Typing past 999,999 is undone as the insert pages' counts undo it.
  CNumEdit m_countEdit;
  CNumSpinCtrl m_countSpin;
};
