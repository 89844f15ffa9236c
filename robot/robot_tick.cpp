// A tick written to the robot file, or the reason it was not.
#include "robot/robot_tick.h"

#include "base/files.h"

namespace {

std::string ReadProblemOf(const std::string& path, const std::string& folder) {
  if (!PathExists(folder)) return "The folder " + folder + " no longer exists.";
  if (!PathExists(path)) return "The file no longer exists.";
  return "The file cannot be opened; another program may be using it.";
}

}  // namespace

TickWrite WriteTick(const std::string& path, const std::string& scriptFolder, int enable) {
  TickWrite write;
  const LoadResult loaded = write.m_robot.Load(path);
  if (!loaded) {
    // A file that opened but broke off still said what its [General] section says.
    if (!loaded.m_message.empty()) {
      write.m_fileEnable = write.m_robot.m_enable;
      write.m_problem = "It could not be read whole (" + loaded.m_message +
                        "), and writing it would lose the rest.";
    } else {
      write.m_problem = ReadProblemOf(path, scriptFolder);
    }
    return write;
  }
  write.m_fileEnable = write.m_robot.m_enable;
  write.m_robot.m_enable = enable;
  write.m_written = write.m_robot.Save(scriptFolder);
  if (!write.m_written) write.m_problem = WriteProblemOf(path, scriptFolder);
  return write;
}

std::string WriteProblemOf(const std::string& path, const std::string& folder) {
  if (!PathExists(folder)) return "The folder " + folder + " no longer exists.";
  if (IsReadOnlyFile(path)) return "The file is read-only.";
  return "Another program is using the file, or the folder cannot be written to.";
}
