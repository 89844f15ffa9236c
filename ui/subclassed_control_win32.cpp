// The subclass procedure shared by the program's subclassed controls.
#include "ui/subclassed_control_win32.h"

#include <commctrl.h>

namespace {

// One subclass of ours per control: the identifier only has to tell it apart from others'
// subclasses.
constexpr UINT_PTR kSubclassId = 0x4D56;

}  // namespace

SubclassedControl::~SubclassedControl() { Detach(); }

// Detaching first means one object subclasses at most one control at a time.
bool SubclassedControl::Attach(HWND control) {
  Detach();
  if (control == nullptr ||
      !SetWindowSubclass(control, StaticProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this)))
    return false;
  // `m_hwnd` is set only once the subclass is in place, so a failed Attach leaves the object
  // detached.
  m_hwnd = control;
  return true;
}

void SubclassedControl::Detach() {
  if (m_hwnd == nullptr) return;
  // The subclass is removed with the same procedure and identifier it was set with.
  RemoveWindowSubclass(m_hwnd, StaticProc, kSubclassId);
  m_hwnd = nullptr;
}

LRESULT CALLBACK SubclassedControl::StaticProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam, UINT_PTR, DWORD_PTR self) {
  auto* control = reinterpret_cast<SubclassedControl*>(self);
  // WM_NCDESTROY is the control's last message: the object lets go before the control's own
  // procedure finishes destroying it.
  if (message == WM_NCDESTROY) {
    control->Detach();
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  try {
    return control->HandleMessage(message, wParam, lParam);
  } catch (...) {
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
}

LRESULT SubclassedControl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultHandling(message, wParam, lParam);
}

LRESULT SubclassedControl::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefSubclassProc(m_hwnd, message, wParam, lParam);
}
