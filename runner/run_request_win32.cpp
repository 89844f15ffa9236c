// The index-based run request between instances.
#include "runner/run_request.h"

#include <windows.h>

#include <vector>

#include "base/files.h"
#include "robot/robot.h"

namespace {

// Loads the whole robot file just to read its name, so each lookup costs one load per file it
// passes.
std::string RobotNameOfFile(const std::string& scriptFolder, const std::string& fileName) {
  Robot robot;
  robot.Load(JoinPath(scriptFolder, fileName));
  return robot.m_name;
}

}  // namespace

// Both instances walk the same ListTextFiles order, so an index names the same file in each while
// the folder is unchanged.
std::size_t RobotIndexOfName(const std::string& scriptFolder, const std::string& name) {
  std::vector<std::string> files = ListTextFiles(scriptFolder);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // lstrcmpiA compares without regard to case.
    if (lstrcmpiA(RobotNameOfFile(scriptFolder, files[i]).c_str(), name.c_str()) == 0) return i;
  }
  // The not-found value is itself past the end, so RobotNameAtIndex answers nullopt for it.
  return files.size();
}

std::optional<std::string> RobotNameAtIndex(const std::string& scriptFolder, std::size_t index) {
  std::vector<std::string> files = ListTextFiles(scriptFolder);
  if (index >= files.size()) return std::nullopt;
  return RobotNameOfFile(scriptFolder, files[index]);
}
