// What the robot editor's Save makes of the dialog's values and how it writes them: the robot as
// it goes into its file, and the write that renames safely. Plain functions over values; the
// file operations act on the given folder only. Single-threaded use.
#pragma once

#include <string>
#include <vector>

#include "robot/robot.h"

// The dialog's values at Save.
struct EditorValues {
  std::string m_name;
  std::string m_startKey;
  std::string m_endKey;
  std::string m_description;  // as typed, line breaks included
  int m_repeatOption = 0;
  int m_repeatTimes = 1;
  int m_speedSelection = -1;  // the speed list's selected entry, -1 for none
  bool m_useSimilarWin = false;
  bool m_useRecWin = false;
  std::vector<std::string> m_actionLines;  // the action list from top to bottom
};

// The working robot with the dialog's values: enabled, the description on one line, the speed
// of the selected entry (or the robot's own when none is selected, so a stored third speed
// stays), and one script statement per action line whose translation is not empty. The
// recorded windows stay as they are in `working`; of its pictures, those no action line names
// any more are dropped.
Robot RobotToSave(const Robot& working, const EditorValues& values);

// The description as the file keeps it: every line break becomes one blank.
std::string OneLineDescription(const std::string& text);

// Writes `robot` into `folder` (created when missing). For a robot renamed from `oldName` (""
// for a new one) the old file goes only once the new one is written, and when the old one
// cannot be removed the new one goes again: the robot is never in two files. A name that only
// changed its letter case renames the file itself. Returns the reason for the user when the
// robot was left as it was, "" on success.
std::string WriteRobot(const std::string& folder, const Robot& robot, const std::string& oldName);
