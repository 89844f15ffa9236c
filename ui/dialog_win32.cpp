// The shared dialog procedure and the dialogs' default handlers.
#include "ui/dialog_win32.h"

#include "ui/resource_text_win32.h"

Dialog::~Dialog() {
  // Nothing to do when no window was created or the window is already gone, since WM_NCDESTROY
  // detached it.
  if (m_hwnd == nullptr) return;
  HWND hwnd = m_hwnd;
  // Detaching before DestroyWindow makes the messages sent during destruction find no object in
  // StaticProc.
  Detach();
  DestroyWindow(hwnd);
}

void Dialog::Detach() {
  // With DWLP_USER cleared, StaticProc returns FALSE and leaves every later message to the dialog
  // manager.
  SetWindowLongPtrA(m_hwnd, DWLP_USER, 0);
  m_hwnd = nullptr;
}

bool Dialog::Create(HINSTANCE instance, int templateId, HWND parent) {
  return CreateDialogParamA(instance, MAKEINTRESOURCEA(templateId), parent, StaticProc,
                            reinterpret_cast<LPARAM>(this)) != nullptr;
}

INT_PTR Dialog::DoModal(HINSTANCE instance, int templateId, HWND parent) {
  return DialogBoxParamA(instance, MAKEINTRESOURCEA(templateId), parent, StaticProc,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_INITDIALOG carries the lParam given to Create or DoModal, which is this; messages arriving
  // earlier find no object and return FALSE.
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(lParam);
    self->m_hwnd = hwnd;
    SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (self == nullptr) return FALSE;
  try {
    INT_PTR result = self->HandleMessage(message, wParam, lParam);
    // The window no longer exists after WM_NCDESTROY, so the object drops its handle and the
    // destructor has nothing left to destroy.
    if (message == WM_NCDESTROY) self->Detach();
    return result;
  } catch (...) {
    // An exception must not cross the callback into system code, so the message is reported as
    // unhandled.
    return FALSE;
  }
}

INT_PTR Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      return OnCommand(LOWORD(wParam));
    case WM_TIMER:
      return OnTimer(wParam);
    case WM_CLOSE:
      return OnClose();
    default:
      return FALSE;
  }
}

bool Dialog::OnCommand(int id) {
  // By default OK and Cancel end a modal dialog with their own id as its result.
  if (id != IDOK && id != IDCANCEL) return false;
  EndModal(id);
  return true;
}

void Dialog::EndModal(INT_PTR result) { EndDialog(m_hwnd, result); }

INT_PTR Dialog::Reply(LRESULT result) {
  // Messages that need a value must have it stored in DWLP_MSGRESULT while the procedure returns
  // TRUE.
  SetWindowLongPtrA(m_hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

void Dialog::SetItemText(int id, const std::string& text) {
  SetDlgItemTextA(m_hwnd, id, text.c_str());
}

std::string WindowText(HWND window) {
  // One extra character for the terminator; the resize keeps only what was copied, so an empty
  // window gives an empty string.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

std::string Dialog::ItemText(int id) const { return WindowText(Item(id)); }

bool Dialog::IsChecked(int id) const { return IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED; }

int Dialog::ShowMessage(const std::string& text, UINT flags) const {
  return ShowAppMessage(m_hwnd, text, flags);
}
