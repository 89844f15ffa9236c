// CRepeatOptionsDlg: the choice and the count.
#include "editor/repeat_options_dlg_win32.h"

#include "repeat_options_dlg_ids.h"

namespace {

constexpr NumericRange kCountRange{1, kMostRepeats};

}  // namespace

bool CRepeatOptionsDlg::OnInitDialog() {
  CheckRadioButton(Handle(), IDC_REPEAT_TIMES, IDC_REPEAT_UNTIL_END_KEY, IDC_REPEAT_TIMES);
  m_countEdit.Attach(Item(IDC_REPEAT_COUNT), kCountRange, CNumEdit::Empty::kShowsValue);
  m_countSpin.Attach(Item(IDC_REPEAT_SPIN), m_countEdit, 1);
  return true;
}

bool CRepeatOptionsDlg::OnCommand(int id) {
  if (id == IDOK) {
    // Both values are taken only for OK, before the base handles the command; the count is reread
    // from the edit's text and clamped, so Count stays in 1 to 999,999 whatever the edit holds,
    // and Cancel leaves the defaults.
    m_count = RepeatCountFromText(ItemText(IDC_REPEAT_COUNT));
    m_choice = IsChecked(IDC_REPEAT_UNTIL_END_KEY) ? kRepeatUntilEndKey : kRepeatTimes;
  }
  return Dialog::OnCommand(id);
}
