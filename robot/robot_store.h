// The main window's ordered list of robots, parallel to the rows of its robot list (row i shows
// robot i). Owned by the main window; holds copies, so callers never keep pointers into it.
// Single-threaded use.
#pragma once

#include <string>
#include <vector>

#include "robot/robot.h"

class RobotStore {
 public:
  // Empties the store and loads every "*.txt" file of the script folder, in the order the file
  // system lists them. Files that fail to load completely are kept with what was read, and files
  // of which nothing could be read (locked, or text the code page cannot hold) are left out; the
  // messages of such failures are returned for the caller to show.
  std::vector<std::string> LoadAll(const std::string& scriptFolder);

  void Append(const Robot& robot);
  // Replace and RemoveAt ignore an index outside the store.
  void Replace(std::size_t index, const Robot& robot);
  void RemoveAt(std::size_t index);
  // A copy of robot `index`; an empty robot for an index outside the store.
  Robot At(std::size_t index) const;

  std::size_t Count() const { return m_robots.size(); }
  // The robot files the last LoadAll left out for their names (UnusableNamesMessage).
  const std::vector<std::u16string>& UnusableNames() const { return m_unusableNames; }

 private:
  std::vector<Robot> m_robots;
  std::vector<std::u16string> m_unusableNames;
};
