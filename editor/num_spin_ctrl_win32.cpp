// CNumSpinCtrl: an up-down control tied to a numeric edit.
#include "editor/num_spin_ctrl_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace {

int ClampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

void CNumSpinCtrl::Attach(HWND spin, CNumEdit& edit, long long value) {
  const NumericRange range = edit.Range();
  // Thousands separators would make the edit's text no number.
  SetWindowLongPtrA(spin, GWL_STYLE,
                    GetWindowLongPtrA(spin, GWL_STYLE) | UDS_NOTHOUSANDS | UDS_SETBUDDYINT);
  SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit.Handle()), 0);
  SendMessageA(spin, UDM_SETRANGE32, static_cast<WPARAM>(ClampToInt(range.m_min)),
               static_cast<LPARAM>(ClampToInt(range.m_max)));
  SendMessageA(spin, UDM_SETPOS32, 0, static_cast<LPARAM>(ClampToInt(value)));
  edit.SetValue(value);
}
