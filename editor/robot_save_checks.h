// The checks the robot editor runs on a robot's name and hotkeys before Save writes anything,
// in the order the user meets them, with their messages and the field that takes the focus.
// Pure functions; thread-safe.
#pragma once

#include <string>

#include "robot/robot_store.h"

enum class EditorField { kName, kStartKey, kEndKey };

// The first check that failed: its message and the field to fix. Tests true when one failed.
struct SaveProblem {
  std::string m_message;
  EditorField m_field = EditorField::kName;

  explicit operator bool() const { return !m_message.empty(); }
};

// Name: not empty or blanks only, none of \ / : * ? " < > | nor a control character, no device
// name of Windows (NUL, COM1, ...), short enough for its file in `folder`, and not another robot's
// name in any letter case (both would be one file). Hotkeys: each passes the hotkey text check,
// the start key is no other robot's start or end key, the end key no other robot's start key,
// and the two differ. The robot at `editedIndex` of `robots` (-1 for a new one) is the one being
// saved.
SaveProblem CheckRobotToSave(const std::string& name, const std::string& startKey,
                             const std::string& endKey, const std::string& folder,
                             const RobotStore& robots, int editedIndex);

// Why a hotkey text cannot start or end a robot (empty or "None", the recording keys, modifiers
// without a key, F12); empty when it can. Letter case is ignored.
std::string HotkeyTextProblem(const std::string& hotkeyText);
