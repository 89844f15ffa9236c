// CNumEdit: typing and pasting checked against the edit's range.
#include "editor/num_edit_win32.h"

#include <algorithm>

#include "ui/dialog_win32.h"

namespace {

constexpr WPARAM kCtrlV = 0x16;

std::string ClipboardText(HWND owner) {
  std::string text;
  // If the clipboard cannot be opened the text stays empty, so Accepts judges the current text
  // with only the selection removed.
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    // Only CF_TEXT is read; the locked memory is copied into the string before it is unlocked.
    if (const char* locked = static_cast<const char*>(GlobalLock(data))) {
      text = locked;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

}  // namespace

bool CNumEdit::Attach(HWND edit, NumericRange range, Empty empty) {
  m_range = range;
  m_empty = empty;
  return SubclassedControl::Attach(edit);
}

// Reads the window text on every call; no number is cached.
long long CNumEdit::Value() const { return NumericValue(Text(), m_range); }

void CNumEdit::SetValue(long long value) {
  SetWindowTextA(Handle(), std::to_string(value).c_str());
}

std::string CNumEdit::Text() const { return WindowText(Handle()); }

bool CNumEdit::Accepts(const std::string& typed) const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageA(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  std::string text = Text();
  // Clamping keeps replace inside the string even if EM_GETSEL reports positions past the text or
  // an end before the start. Example: text "12" with selection 1 to 2 and "5" typed gives "15".
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::max(start, std::min<DWORD>(end, static_cast<DWORD>(text.size())));
  text.replace(start, end - start, typed);
  return IsAcceptedTyping(text, m_range);
}

LRESULT CNumEdit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      return OnChar(message, wParam, lParam);
    case WM_PASTE:
      return OnPaste(message, wParam, lParam);
    case WM_KILLFOCUS:
      OnKillFocus();
      return DefaultHandling(message, wParam, lParam);
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

LRESULT CNumEdit::OnChar(UINT message, WPARAM wParam, LPARAM lParam) {
  // Ctrl+V goes through the paste check; other control characters (Backspace, copy, cut, undo)
  // are the edit's own.
  if (wParam == kCtrlV) return SendMessageA(Handle(), WM_PASTE, 0, 0);
  // Codes below 0x20 are control characters and are passed on unchecked.
  if (wParam < 0x20) return DefaultHandling(message, wParam, lParam);
  // Only single ASCII characters are checked; anything above 0x7F is refused with a beep.
  if (wParam > 0x7F || !Accepts(std::string(1, static_cast<char>(wParam)))) {
    MessageBeep(MB_OK);
    return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

LRESULT CNumEdit::OnPaste(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!Accepts(ClipboardText(Handle()))) {
    MessageBeep(MB_OK);
    return 0;
  }
  return DefaultHandling(message, wParam, lParam);
}

void CNumEdit::OnKillFocus() {
  // Only fields that must show a number are rewritten, and only when their text is not accepted.
  // With range 1 to 9999, an emptied field becomes 1, and "0", left by deleting the 1 of "10", is
  // clamped to 1.
  if (m_empty == Empty::kShowsValue && !IsAcceptedTyping(Text(), m_range)) SetValue(Value());
}
