// A global hotkey registered on one window for as long as the object holds it, identified by a
// global atom made from its hotkey string ("^!p"): the insert pages' and the measure path
// dialog's point captures. A hotkey that cannot be registered is ignored without a message; it
// then simply does nothing. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>

class WindowHotkey {
 public:
  WindowHotkey() = default;
  WindowHotkey(const WindowHotkey&) = delete;
  WindowHotkey& operator=(const WindowHotkey&) = delete;
  ~WindowHotkey() { Unregister(); }

  // Registers `keyString` on `window`, replacing what this object held; false when it cannot.
  bool Register(HWND window, const std::string& keyString);
  // Unregisters and gives the atom back; nothing when nothing is held. Call it before the window
  // goes, or let the window's destruction end the registration and call it afterwards.
  void Unregister();

  // Whether a WM_HOTKEY identifier is this hotkey's.
  bool Is(WPARAM id) const { return m_atom != 0 && id == m_atom; }

 private:
  HWND m_window = nullptr;
  ATOM m_atom = 0;
};
