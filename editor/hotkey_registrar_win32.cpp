// Hotkey registration through RegisterHotKey, with identifiers from HotkeyIds.
#include "editor/hotkey_registrar_win32.h"

#include <memory>

#include "builtins/send_keys.h"

bool ParseHotkeyKeys(const std::string& keyString, UINT& modifiers, UINT& virtualKey) {
  // The calling thread's keyboard layout turns a character of the string into its key.
  const std::unique_ptr<KeyboardLayout> layout = KeyboardPort::CreateDefault();
  ParsedHotkey parsed;
  if (!SendKeys::ParseHotkey(keyString, *layout, parsed)) return false;
  modifiers = (parsed.m_alt ? MOD_ALT : 0) | (parsed.m_ctrl ? MOD_CONTROL : 0) |
              (parsed.m_shift ? MOD_SHIFT : 0) | (parsed.m_win ? MOD_WIN : 0);
  // Only the low byte of the parsed key is kept as the virtual key.
  virtualKey = static_cast<UINT>(parsed.m_virtualKey & 0xFF);
  return true;
}

bool WindowHotkeyRegistrar::Register(const std::string& keyString) {
  UINT modifiers = 0;
  UINT virtualKey = 0;
  if (!ParseHotkeyKeys(keyString, modifiers, virtualKey)) return false;
  // Identifier 0 means HotkeyIds gave none, and nothing is registered.
  const int id = m_ids.IdOfKeyString(keyString);
  // RegisterHotKey fails for a combination that is already registered, and the result is just
  // false.
  return id != 0 && RegisterHotKey(m_window, id, modifiers, virtualKey) != 0;
}

void WindowHotkeyRegistrar::Unregister(const std::string& keyString) {
  const int id = m_ids.IdOfKeyString(keyString);
  if (id != 0) UnregisterHotKey(m_window, id);
}

void RegisterReservedHotkeys(HWND window, HotkeyIds& ids) {
  WindowHotkeyRegistrar registrar(window, ids);
  // The results are ignored, so a failed key stays unregistered. The registrations belong to the
  // window and outlive the temporary registrar.
  registrar.Register(kRecordKeyString);
  registrar.Register(kStopKeyString);
}
