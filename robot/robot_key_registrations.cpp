// Robot hotkey registrations kept in step with the enabled robots.
#include "robot/robot_key_registrations.h"

#include "robot/robot_hotkeys.h"

namespace {

// Whole key strings only, and never the reserved record and stop keys, which are handled
// elsewhere.
bool IsRobotKeyString(const std::string& keyString) {
  return IsWholeKeyString(keyString) && keyString != kRecordKeyString &&
         keyString != kStopKeyString;
}

}  // namespace

std::set<std::string> EnabledRobotKeyStrings(const RobotStore& store) {
  // A set, so a key several robots share is registered once.
  std::set<std::string> keyStrings;
  for (std::size_t i = 0; i < store.Count(); ++i) {
    const Robot robot = store.At(i);
    if (robot.m_enable == 0) continue;
    for (const std::string* text : {&robot.m_startKey, &robot.m_endKey}) {
      const std::string keyString = HotkeyKeyString(*text);
      if (IsRobotKeyString(keyString)) keyStrings.insert(keyString);
    }
  }
  return keyStrings;
}

void RobotKeyRegistrations::Update(const RobotStore& store, HotkeyRegistrar& registrar) {
  const std::set<std::string> wanted = EnabledRobotKeyStrings(store);
  // Erasing returns the next element, keeping the loop valid while keys no enabled robot uses are
  // unregistered.
  for (auto it = m_registered.begin(); it != m_registered.end();) {
    if (wanted.count(*it) != 0) {
      ++it;
      continue;
    }
    registrar.Unregister(*it);
    it = m_registered.erase(it);
  }
  for (const std::string& keyString : wanted) {
    // A refused key is not recorded, so the next Update tries it again.
    if (m_registered.count(keyString) == 0 && registrar.Register(keyString))
      m_registered.insert(keyString);
  }
}

// Relies on a default-constructed store holding no enabled robot, so every registered key is
// dropped.
void RobotKeyRegistrations::Clear(HotkeyRegistrar& registrar) { Update(RobotStore(), registrar); }
