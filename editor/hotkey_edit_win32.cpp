// CHotKeyEdit: the pressed key as the edit's text.
#include "editor/hotkey_edit_win32.h"

#include <string>

#include "editor/hotkey_edit_text.h"

namespace {

bool IsHeld(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool IsKeyDown(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

}  // namespace

LRESULT CHotKeyEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return OnGetDialogCode(wParam, lParam);
    case WM_KEYDOWN:
      ShowKey(wParam);
      return 0;  // the edit's own keys (Delete, Shift+Insert) stay out
    case WM_SYSKEYDOWN:
      ShowKey(wParam);
      return DefaultHandling(message, wParam, lParam);
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case WM_CONTEXTMENU:
      return 0;
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

// The dialog asks before it acts on Tab, Enter or Escape itself; the key is shown first, so that
// those keys, which never reach the control, show "None" as every other refused key does.
LRESULT CHotKeyEdit::OnGetDialogCode(WPARAM wParam, LPARAM lParam) {
  const auto* pending = reinterpret_cast<const MSG*>(lParam);
  if (pending != nullptr && pending->hwnd == Handle() && IsKeyDown(pending->message))
    ShowKey(pending->wParam);
  return DefaultHandling(WM_GETDLGCODE, wParam, lParam);
}

void CHotKeyEdit::ShowKey(WPARAM virtualKey) {
  HeldModifiers held;
  held.m_ctrl = IsHeld(VK_CONTROL);
  held.m_shift = IsHeld(VK_SHIFT);
  held.m_alt = IsHeld(VK_MENU);
  const std::string text =
      HotkeyEditText(static_cast<int>(virtualKey), held, m_hotkeyMode, *m_layout);
  SetWindowTextA(Handle(), text.c_str());
}
