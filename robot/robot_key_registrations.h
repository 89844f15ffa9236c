// Which robot hotkeys are registered with the system, kept in step with the robot store: a key
// stays registered while any enabled robot uses it (every new robot gets the same end key, and
// robots may share start keys too), and the reserved recording keys are never touched. The
// system's side sits behind HotkeyRegistrar. Owned by the main window and living as long as it;
// single-threaded use.
#pragma once

#include <set>
#include <string>

#include "robot/robot_store.h"

// Registers key strings (lower-case, as HotkeyKeyString gives them) with the system.
class HotkeyRegistrar {
 public:
  virtual ~HotkeyRegistrar() = default;
  // False when the key string names no key or the system refuses it (the combination is taken).
  virtual bool Register(const std::string& keyString) = 0;
  virtual void Unregister(const std::string& keyString) = 0;
};

// The key strings of the start and end keys of every enabled robot that name a whole key, without
// the reserved ones.
std::set<std::string> EnabledRobotKeyStrings(const RobotStore& store);

class RobotKeyRegistrations {
 public:
  // Makes the registered keys those of the enabled robots of `store`: first unregisters the keys
  // no enabled robot uses any more, then registers the missing ones. A key the system refused
  // before is tried again, since the program holding it may have let it go.
  void Update(const RobotStore& store, HotkeyRegistrar& registrar);
  // Unregisters every robot key (an editor opens, the program quits).
  void Clear(HotkeyRegistrar& registrar);

  const std::set<std::string>& Registered() const { return m_registered; }

 private:
  std::set<std::string> m_registered;
};
