// Registering hotkeys with the system: key strings as RegisterHotKey takes them (for the editor's
// point captures too), and the robots' hotkeys and the reserved recording keys for one window,
// through the main window's HotkeyIds. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>

#include "robot/robot_hotkeys.h"
#include "robot/robot_key_registrations.h"

// The modifier mask and virtual key of a hotkey string such as "^!p" on this thread's keyboard
// layout; false when it names no key.
bool ParseHotkeyKeys(const std::string& keyString, UINT& modifiers, UINT& virtualKey);

// Registers key strings for one window under the identifiers of `ids`. Borrows both, which must
// outlive it.
class WindowHotkeyRegistrar : public HotkeyRegistrar {
 public:
  WindowHotkeyRegistrar(HWND window, HotkeyIds& ids) : m_window(window), m_ids(ids) {}

  // A combination taken by another program, or by us under another identifier, is refused
  // silently: the robot still runs from the list.
  bool Register(const std::string& keyString) override;
  void Unregister(const std::string& keyString) override;

 private:
  HWND m_window;
  HotkeyIds& m_ids;
};

// Ctrl+Alt+R and Ctrl+Alt+S; they stay registered until the process ends.
void RegisterReservedHotkeys(HWND window, HotkeyIds& ids);
