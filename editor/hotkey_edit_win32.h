// CHotKeyEdit: a single-line edit that shows, as its text, the key pressed while it has the
// focus. Hotkey mode (the editor's start and end keys) shows the held modifiers with the key, as
// robots store their hotkeys; plain mode (the key input page) shows the key's name alone. Typed
// characters, pasting and the edit's own editing keys never change the text, so it is always
// one the program wrote; Tab, Enter and Escape still reach the dialog after the text is set.
//
// Attached to an edit control of a dialog, which owns the control; the object must live as long
// as the dialog's window or detach first. User-interface thread only.
#pragma once

#include <memory>

#include "builtins/keyboard_services.h"
#include "ui/subclassed_control_win32.h"

class CHotKeyEdit : public SubclassedControl {
 public:
  void SetHotkeyMode(bool on) { m_hotkeyMode = on; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  LRESULT OnGetDialogCode(WPARAM wParam, LPARAM lParam);
  void ShowKey(WPARAM virtualKey);

  bool m_hotkeyMode = false;
  // This thread's keyboard layout, which decides whether a key can be a hotkey.
  std::unique_ptr<KeyboardLayout> m_layout = KeyboardPort::CreateDefault();
};
