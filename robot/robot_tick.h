// Writing a robot's Enable value back to its file when the user ticks or unticks its row, and,
// when that cannot be done, what the file says and why it could not be written. Plain functions
// over the robot file; single-threaded use.
#pragma once

#include <string>

#include "robot/robot.h"

struct TickWrite {
  bool m_written = false;
  Robot m_robot;          // the robot as written
  int m_fileEnable = -1;  // what the file says when it was not written; -1 when it cannot be read
  std::string m_problem;  // why it was not written, as a sentence for the user
};

// Sets Enable=`enable` in the robot file at `path` (in `scriptFolder`). Only a robot read whole is
// written back: a vanished file must not come back empty, and a file with a damaged window
// section must not lose what follows the damage.
TickWrite WriteTick(const std::string& path, const std::string& scriptFolder, int enable);

// Why a file at `path` in `folder` could not be written, as a sentence for the user.
std::string WriteProblemOf(const std::string& path, const std::string& folder);
