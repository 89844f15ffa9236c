// The robot editor's Save: the robot from the dialog's values, and its file.
#include "editor/robot_save.h"

#include "editor/image_actions.h"
#include "robot/action_line.h"
#include "base/files.h"
#include "base/text_util.h"

namespace {

// Only the two named selections set the speed; -1 or any other entry keeps the stored speed.
int SpeedOfSelection(int selection, int storedSpeed) {
  if (selection == kOriginalSpeed || selection == kFasterSpeed) return selection;
  return storedSpeed;
}

std::string WriteFailure(const std::string& folder, const Robot& robot) {
  return "The file " + RobotFilePath(folder, robot.m_name) +
         " could not be written: it may be read-only or in use, or the disk may be full.";
}

// On Windows both names are one file, which writing would leave under its old name: the file is
// renamed first and named back when the robot cannot be written.
std::string WriteRenamingCase(const std::string& folder, const Robot& robot,
                              const std::string& oldName) {
  // Renames the old file to the new name first; when there is no old file the write goes ahead
  // without a rename.
  const std::string oldPath = RobotFilePath(folder, oldName);
  const std::string newPath = RobotFilePath(folder, robot.m_name);
  if (PathExists(oldPath) && !RenameFile(oldPath, newPath)) {
    return "The file " + oldPath +
           " could not be renamed: it may be in use. The robot was left as it was.";
  }
  if (robot.Save(folder)) return std::string();
  // A failed write renames the file back to its old name; the result of that rename is not
  // checked.
  RenameFile(newPath, oldPath);
  return WriteFailure(folder, robot);
}

}  // namespace

// Each CR LF pair, lone CR or lone LF becomes one blank: "a\r\nb\nc" gives "a b c", while "\n\n"
// gives two blanks.
std::string OneLineDescription(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;  // CR LF is one break
    line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
  }
  return line;
}

Robot RobotToSave(const Robot& working, const EditorValues& values) {
  // Starts from a copy of the working robot, so fields not set below, such as the recorded
  // windows, carry over.
  Robot robot = working;
  robot.m_name = values.m_name;
  robot.m_startKey = values.m_startKey;
  robot.m_endKey = values.m_endKey;
  robot.m_description = OneLineDescription(values.m_description);
  robot.m_enable = 1;
  robot.m_repeatOption = values.m_repeatOption;
  robot.m_repeatTimes = values.m_repeatTimes;
  robot.m_speedOption = SpeedOfSelection(values.m_speedSelection, working.m_speedOption);
  robot.m_useSimilarWin = values.m_useSimilarWin ? 1 : 0;
  robot.m_useRecWin = values.m_useRecWin ? 1 : 0;
  // Script lines are rebuilt from the action lines; lines whose translation is empty add none, so
  // there may be fewer statements than action lines.
  robot.m_scriptLines.clear();
  for (const std::string& line : values.m_actionLines) {
    std::string statement = ActionTextToScript(line);
    if (!statement.empty()) robot.m_scriptLines.push_back(std::move(statement));
  }
  robot.m_images = ImagesInUse(working.m_images, values.m_actionLines);
  return robot;
}

std::string WriteRobot(const std::string& folder, const Robot& robot, const std::string& oldName) {
  if (!CreateFolderPath(folder)) return "The folder " + folder + " could not be created.";
  // An exact comparison: a change of letter case alone counts as renamed and is then sent down the
  // renaming path.
  const bool renamed = !oldName.empty() && oldName != robot.m_name;
  if (renamed && EqualsNoCase(oldName, robot.m_name))
    return WriteRenamingCase(folder, robot, oldName);
  // The new file is written before the old one is touched, so a failed write leaves the old file
  // in place.
  if (!robot.Save(folder)) return WriteFailure(folder, robot);
  if (renamed && !RemoveFile(RobotFilePath(folder, oldName))) {
    // Removes the file just written so the robot stays under its old name alone.
    RemoveFile(RobotFilePath(folder, robot.m_name));
    return "The old file " + RobotFilePath(folder, oldName) +
           " could not be removed: it may be read-only or in use. The robot was left as it was.";
  }
  return std::string();
}
