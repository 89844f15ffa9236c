// Window hotkeys identified by global atoms.
#include "editor/window_hotkey_win32.h"

#include "editor/hotkey_registrar_win32.h"

bool WindowHotkey::Register(HWND window, const std::string& keyString) {
  // Whatever was held is released first, so a failed registration leaves this object holding
  // nothing.
  Unregister();
  UINT modifiers = 0;
  UINT virtualKey = 0;
  if (!ParseHotkeyKeys(keyString, modifiers, virtualKey)) return false;
  const ATOM atom = GlobalAddAtomA(keyString.c_str());
  if (atom == 0) return false;
  // When RegisterHotKey fails, the atom just added is deleted again so that it does not stay in
  // the global table.
  if (!RegisterHotKey(window, atom, modifiers, virtualKey)) {
    GlobalDeleteAtom(atom);
    return false;
  }
  m_window = window;
  m_atom = atom;
  return true;
}

void WindowHotkey::Unregister() {
  if (m_atom == 0) return;
  UnregisterHotKey(m_window, m_atom);
  GlobalDeleteAtom(m_atom);
  m_window = nullptr;
  m_atom = 0;
}
