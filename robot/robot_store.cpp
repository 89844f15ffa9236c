// The main window's ordered list of robots.
#include "robot/robot_store.h"

#include "base/files.h"

std::vector<std::string> RobotStore::LoadAll(const std::string& scriptFolder) {
  // Clearing first means a reload never keeps rows of an earlier load, so row i stays robot i of
  // this listing.
  m_robots.clear();
  std::vector<std::string> messages;
  FolderListing listing = ListFolder(scriptFolder, ".txt");
  // Replaced on every call, so UnusableNames reflects only the last listing.
  m_unusableNames = std::move(listing.m_unusable);
  for (const std::string& fileName : listing.m_names) {
    Robot robot;
    const LoadResult result = robot.Load(JoinPath(scriptFolder, fileName));
    // A message is kept both for a robot kept with part of its text and for one left out below.
    if (!result.m_message.empty()) messages.push_back(result.m_message);
    // Nothing was read: a row without a name could neither run nor be removed.
    if (!robot.m_name.empty()) m_robots.push_back(robot);
  }
  return messages;
}

void RobotStore::Append(const Robot& robot) { m_robots.push_back(robot); }

void RobotStore::Replace(std::size_t index, const Robot& robot) {
  if (index < m_robots.size()) m_robots[index] = robot;
}

void RobotStore::RemoveAt(std::size_t index) {
  if (index < m_robots.size())
    m_robots.erase(m_robots.begin() + static_cast<std::ptrdiff_t>(index));
}

// Returns a copy, and a default Robot for an index out of range rather than failing; check Count
// when the difference matters.
Robot RobotStore::At(std::size_t index) const {
  return index < m_robots.size() ? m_robots[index] : Robot();
}
