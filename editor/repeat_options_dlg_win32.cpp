// CRepeatOptionsDlg: the choice and the count.
#include "editor/repeat_options_dlg_win32.h"

#include <commctrl.h>

#include "repeat_options_dlg_ids.h"

bool CRepeatOptionsDlg::OnInitDialog() {
  CheckRadioButton(Handle(), IDC_REPEAT_TIMES, IDC_REPEAT_UNTIL_END_KEY, IDC_REPEAT_TIMES);
  HWND spin = Item(IDC_REPEAT_SPIN);
  SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(Item(IDC_REPEAT_COUNT)), 0);
  SendMessageA(spin, UDM_SETRANGE32, 1, kMostRepeats);
  SendMessageA(spin, UDM_SETPOS32, 0, 1);
  return true;
}

bool CRepeatOptionsDlg::OnCommand(int id) {
  if (id == IDOK) {
    m_count = RepeatCountFromText(ItemText(IDC_REPEAT_COUNT));
    m_choice = IsChecked(IDC_REPEAT_UNTIL_END_KEY) ? kRepeatUntilEndKey : kRepeatTimes;
  }
  return Dialog::OnCommand(id);
}
