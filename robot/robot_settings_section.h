// The "[Settings]" section of a robot file: the robot's settings that the positional [General]
// section has no room for (what a run does when a step fails, how long a moved click target is
// looked for), one line each and only when it differs from the default, and their forgiving
// reader. Single-threaded use.
#pragma once

#include <string>
#include <vector>

#include "robot/robot.h"

constexpr char kSettingsSection[] = "[Settings]";

// The ranges a stored value is clamped to.
constexpr int kLeastRetries = 1;
constexpr int kMostRetries = 100;
constexpr int kLongestRetryGapSeconds = 3600;
constexpr int kLeastTargetTimeoutSeconds = 1;
constexpr int kLongestTargetTimeoutSeconds = 3600;

// The section's lines without line ends, "[Settings]" first; nothing for a robot that keeps the
// defaults (stop on a failed step, the default time-out).
std::vector<std::string> SettingsSectionLines(const Robot& robot);

// Reads the lines after "[Settings]" into the robot, one at a time. A line with an unknown key or
// a value that cannot be read changes nothing and is kept for the message; numbers outside their
// range are clamped.
class SettingsSectionReader {
 public:
  explicit SettingsSectionReader(Robot& robot) : m_robot(robot) {}

  void Feed(const std::string& line);
  // The lines that were not understood, in file order.
  const std::vector<std::string>& Refused() const { return m_refused; }

 private:
  Robot& m_robot;
  std::vector<std::string> m_refused;
};

// The message for the settings lines the reader refused in the robot file at `path`.
std::string DamagedSettingsMessage(const std::string& path, const std::vector<std::string>& lines);
