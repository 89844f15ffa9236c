// Hotkey registration through RegisterHotKey, with identifiers from HotkeyIds.
#include "app/robot_hotkeys.h"

#include "builtins/keyboard.h"

namespace {

bool RegisterKeyString(HWND window, HotkeyIds& ids, const std::string& keyString) {
  const HotkeyRegistration registration = HotkeyRegistrationOfKeyString(ids, keyString);
  // An identifier of 0 means nothing can be registered: either the string did not parse or
  // HotkeyIds gave no identifier.
  if (registration.m_id == 0) return false;
  // A combination taken by another program, or by us under another identifier, is refused
  // silently: the robot still runs from the list.
  return RegisterHotKey(window, registration.m_id, registration.m_modifiers, registration.m_virtualKey) != 0;
}

// Start key, then end key, of every enabled robot in store order.
template <typename Action>
void ForEachEnabledKey(const RobotStore& store, Action action) {
  for (std::size_t i = 0; i < store.Count(); ++i) {
    const Robot robot = store.At(i);
    // A robot whose m_enable is 0 contributes neither key; any nonzero value counts as enabled.
    if (robot.m_enable == 0) continue;
    action(robot.m_startKey);
    action(robot.m_endKey);
  }
}

}  // namespace

bool ParseHotkeyKeys(const std::string& keyString, UINT& modifiers, UINT& virtualKey) {
  ParsedHotkey parsed;
  if (!builtins::ParseHotkey(keyString, parsed)) return false;
  // Each parsed flag maps to its platform bit; for example, Ctrl with Alt gives MOD_CONTROL |
  // MOD_ALT = 2 | 1 = 3.
  modifiers = (parsed.m_alt ? MOD_ALT : 0) | (parsed.m_ctrl ? MOD_CONTROL : 0) | (parsed.m_shift ? MOD_SHIFT : 0) |
              (parsed.m_win ? MOD_WIN : 0);
  // Only the low byte of the parsed key is kept, since virtual keys lie in 0..255.
  virtualKey = static_cast<UINT>(parsed.m_virtualKey & 0xFF);
  return true;
}

HotkeyRegistration HotkeyRegistrationOfKeyString(HotkeyIds& ids, const std::string& keyString) {
  HotkeyRegistration registration;
  if (!ParseHotkeyKeys(keyString, registration.m_modifiers, registration.m_virtualKey)) return registration;
  // The identifier is asked for only after a successful parse, so an unparsable string never takes
  // one from ids.
  registration.m_id = ids.IdOfKeyString(keyString);
  return registration;
}

bool RegisterHotkeyText(HWND window, HotkeyIds& ids, const std::string& hotkeyText) {
  // The robot's hotkey text becomes a key string before registration, while unregistering looks
  // the text up with IdOfText.
  return RegisterKeyString(window, ids, HotkeyKeyString(hotkeyText));
}

void UnregisterHotkeyText(HWND window, HotkeyIds& ids, const std::string& hotkeyText) {
  const int id = ids.IdOfText(hotkeyText);
  // A text with no identifier was never registered, so there is nothing to release.
  if (id != 0) UnregisterHotKey(window, id);
}

void RegisterAllEnabled(HWND window, HotkeyIds& ids, const RobotStore& store) {
  ForEachEnabledKey(store, [&](const std::string& text) { RegisterHotkeyText(window, ids, text); });
}

void UnregisterAllEnabled(HWND window, HotkeyIds& ids, const RobotStore& store) {
  ForEachEnabledKey(store, [&](const std::string& text) { UnregisterHotkeyText(window, ids, text); });
}

void RegisterReservedHotkeys(HWND window, HotkeyIds& ids) {
  // Both results are ignored: a reserved key already taken stays unavailable without any message.
  RegisterKeyString(window, ids, kRecordKeyString);
  RegisterKeyString(window, ids, kStopKeyString);
}
