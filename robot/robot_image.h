// RobotImage: one picture a robot keeps in its own file, found by name by the image actions and
// built-ins. A value; single-threaded use.
#pragma once

#include <string>

struct RobotImage {
  std::string m_name;       // unique within the robot, compared without regard to case
  std::string m_fileBytes;  // the picture as a whole PNG or BMP file
  int m_tolerance = 0;      // per colour channel, 0-255, used when a search names no tolerance
};
