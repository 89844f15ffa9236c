// The robot editor's checks before Save: each failing case gives its exact message and the field
// that takes the focus, and the checks run in their order.
#include <gtest/gtest.h>

#include "editor/robot_save_checks.h"

namespace {

// Only the name and keys are set, since these are what the checks compare with other robots.
Robot OtherRobot(const std::string& name, const std::string& startKey, const std::string& endKey) {
  Robot robot;
  robot.m_name = name;
  robot.m_startKey = startKey;
  robot.m_endKey = endKey;
  return robot;
}

// The folder whose length counts toward the longest name allowed.
const std::string kFolder = "C:\\Programs\\Morvanta\\script";
// An empty message means the text passes.
constexpr char kAccepted[] = "";
constexpr char kNotSet[] =
    "Robot's Start/End Hotkey is not set. Please set the start/End Hotkey for robot.";
constexpr char kReserved[] =
    "Hotkeys 'Ctrl+Alt+R' and 'Ctrl+Alt+S' are reserved for recording robots.\n\nPlease set the "
    "Start/End Hotkey "
    "for robot.";
constexpr char kF12[] =
    "Key <F12> is reserved by Windows and it can not be used as Start/End Hotkey.\n\nPlease use "
    "another hotkey.";
constexpr char kStartTaken[] =
    "Start hotkey you specified for this robot has been taken by another robot.\n\nYou may try to "
    "use different "
    "hotkeys like:\n'Ctrl + Shift + Alt + M', 'Ctrl + K', 'Ctrl + Shift + 9'";
constexpr char kEndTaken[] =
    "End hotkey you specified for this robot has been taken by another robot.\n\nYou may try to "
    "use different "
    "hotkeys like:\n'Ctrl + Shift + Alt + M', 'Ctrl + K', 'Ctrl + Shift + 9'";

// The refusal for modifiers with no key names the text exactly as typed, trailing " + " included.
std::string WithoutKey(const std::string& text) {
  return "You can not specify key '" + text +
         "' as Start or End Hotkey.\n\nPlease specify Start or End Hotkey like something "
         "below:\n'Ctrl + Shift + "
         "Alt + M', 'Ctrl + K', 'Ctrl + Shift + 9' or <F2>";
}

// HotkeyTextProblem returns "" for a usable key. Empty or blank text, or "None" in any case,
// counts as not set. Ctrl+Alt+R and Ctrl+Alt+S are refused in any case, but adding Shift makes a
// different, accepted key. F12 is refused with or without modifiers and in any case, while F1,
// F11, digits and <Space> pass.
TEST(HotkeyTextCheckTest, RefusesWhatCannotStartOrEndARobot) {
  struct Case {
    std::string m_text;
    std::string m_message;
  };
  const Case cases[] = {
      {"", kNotSet},  // a key with no name and no modifiers
      {"  ", kNotSet},
      {"None", kNotSet},
      {"none", kNotSet},
      {"Ctrl + Alt + R", kReserved},
      {"ctrl + alt + s", kReserved},
      {"Ctrl + Shift + Alt + R", kAccepted},
      {"Ctrl + Shift + ", WithoutKey("Ctrl + Shift + ")},
      {"alt + ", WithoutKey("alt + ")},
      {"Shift + Alt + ", WithoutKey("Shift + Alt + ")},
      {"Ctrl + <F12>", kF12},
      {"<f12>", kF12},
      {"<F1>", kAccepted},
      {"<F11>", kAccepted},
      {"Ctrl + Shift + 9", kAccepted},
      {"Ctrl + <Space>", kAccepted},
  };
  for (const Case& c : cases) EXPECT_EQ(HotkeyTextProblem(c.m_text), c.m_message) << c.m_text;
}

// In CheckRobotToSave, index -1 means no stored robot is being edited. The name is checked first:
// an empty name is reported even though both keys are also unset. A name equal to another robot's
// in any letter case counts as taken. The start key is checked before the end key, and a start key
// matching another robot's start or end key in any case is taken: "Ctrl + b" matches Backup and
// "<F11>" is Backup's end key. An end key matching another robot's start key ("ctrl + m") is taken
// too. Start and end keys equal in any case are reported on the start key.
TEST(SaveChecksTest, EachCheckGivesItsMessageAndField) {
  RobotStore robots;
  robots.Append(OtherRobot("Backup", "Ctrl + B", "<F11>"));
  robots.Append(OtherRobot("Mailer", "Ctrl + M", "Ctrl + E"));
  struct Case {
    std::string m_name;
    std::string m_startKey;
    std::string m_endKey;
    std::string m_message;
    EditorField m_field;
  };
  const Case cases[] = {
      {"", "None", "None", "Robot name is empty. Please enter robot name.", EditorField::kName},
      {"a/b", "Ctrl + K", "<F11>",
       "cannot contain any of the following characters:\n \\ / : * ? \" < > |", EditorField::kName},
      {"a|b", "Ctrl + K", "<F11>",
       "cannot contain any of the following characters:\n \\ / : * ? \" < > |", EditorField::kName},
      {"Backup", "Ctrl + K", "<F11>", "Robot name already exists, please choose another one.",
       EditorField::kName},
      // Both names are one file on Windows: saving would overwrite the other robot.
      {"BACKUP", "Ctrl + K", "<F11>", "Robot name already exists, please choose another one.",
       EditorField::kName},
      {"New", "None", "<F11>", kNotSet, EditorField::kStartKey},
      {"New", "Ctrl + K", "Ctrl + Alt + S", kReserved, EditorField::kEndKey},
      {"New", "Ctrl + b", "<F10>", kStartTaken, EditorField::kStartKey},
      {"New", "<F11>", "<F10>", kStartTaken, EditorField::kStartKey},  // another robot's end key
      {"New", "Ctrl + K", "ctrl + m", kEndTaken, EditorField::kEndKey},
      // A file may hold empty keys: the start key is the one to set first, not "the same" key.
      {"New", "", "", kNotSet, EditorField::kStartKey},
      {"New", "Ctrl + K", "", kNotSet, EditorField::kEndKey},
      {"New", "ctrl + k", "Ctrl + K",
       "Start Hotkey and End Hotkey can not be same.\nPlease use different key for "
       "Start Hotkey and End Hotkey.",
       EditorField::kStartKey},
  };
  for (const Case& c : cases) {
    const SaveProblem problem =
        CheckRobotToSave(c.m_name, c.m_startKey, c.m_endKey, kFolder, robots, -1);
    EXPECT_EQ(problem.m_message, c.m_message)
        << c.m_name << " " << c.m_startKey << " " << c.m_endKey;
    EXPECT_EQ(problem.m_field, c.m_field) << c.m_name << " " << c.m_startKey << " " << c.m_endKey;
  }
}

// A bare result tests false when there is no problem. Index 0 is Backup's own place, so its own
// name and keys, and a case-only rename, raise nothing. Renaming it to "Mailer" does.
TEST(SaveChecksTest, AcceptsASharedEndKeyAndTheEditedRobotsOwnNameAndKeys) {
  RobotStore robots;
  robots.Append(OtherRobot("Backup", "Ctrl + B", "<F11>"));
  robots.Append(OtherRobot("Mailer", "Ctrl + M", "Ctrl + E"));
  EXPECT_FALSE(CheckRobotToSave("New", "Ctrl + K", "<F11>", kFolder, robots, -1));
  EXPECT_FALSE(CheckRobotToSave("Backup", "Ctrl + B", "<F11>", kFolder, robots, 0));
  EXPECT_FALSE(CheckRobotToSave("backup", "Ctrl + B", "<F11>", kFolder, robots,
                                0));  // only its letter case changes
  EXPECT_TRUE(CheckRobotToSave("Mailer", "Ctrl + B", "<F11>", kFolder, robots, 0));
}

// The refusal for a name that is a reserved device name, quoting the name as typed.
std::string DeviceName(const std::string& name) {
  return "Robot name cannot be \"" + name +
         "\": Windows keeps that name for a device, so no file can have it.\nPlease choose another "
         "one.";
}

// Each is a name the file system would refuse or misread, so Save must not try to write it.
TEST(SaveChecksTest, RefusesNamesNoFileCanHave) {
  // The limit is 259 less the folder length less 9, the separator plus ".txt.tmp". For the
  // 27-character kFolder that is 259 - 27 - 9 = 223. For "C:" it would be 248, but 255 - 8 = 247
  // for one name is lower and wins.
  const std::string tooLong =
      "Robot name is too long: Windows cannot write a file with so long a name in " + kFolder +
      ".\nPlease use at most " + std::to_string(259 - kFolder.size() - 9) + " characters.";
  // Where the folder is short, the limit of one file name (255 with ".txt.tmp") decides.
  const std::string tooLongHere =
      "Robot name is too long: Windows cannot write a file with so long a name in C:.\nPlease use "
      "at most 247 "
      "characters.";
  struct Case {
    std::string m_name;
    std::string m_folder;
    std::string m_message;
  };
  // Blanks around a name are allowed (" x "), but a name of blanks only is not. Device names are
  // refused in any case, and also with an extension ("AUX.backup") or a trailing blank ("con ").
  // "NULL", "COM10" and "My AUX" are only close to device names, so they pass. 223 letters pass in
  // kFolder and 224 fail, as 247 and 248 do in "C:".
  const Case cases[] = {
      {"   ", kFolder, "Robot name is only blanks. Please enter robot name."},
      {"a\tb", kFolder, "Robot name cannot contain tabs or other control characters."},
      {"NUL", kFolder, DeviceName("NUL")},
      {"com1", kFolder, DeviceName("com1")},
      {"Lpt9", kFolder, DeviceName("Lpt9")},
      {"AUX.backup", kFolder, DeviceName("AUX.backup")},
      {"con ", kFolder, DeviceName("con ")},
      {"NULL", kFolder, kAccepted},
      {"COM10", kFolder, kAccepted},
      {"My AUX", kFolder, kAccepted},
      {" x ", kFolder, kAccepted},
      {std::string(240, 'a'), kFolder, tooLong},
      {std::string(259 - kFolder.size() - 9, 'a'), kFolder, kAccepted},
      {std::string(259 - kFolder.size() - 8, 'a'), kFolder, tooLong},
      {std::string(247, 'a'), "C:", kAccepted},
      {std::string(248, 'a'), "C:", tooLongHere},
  };
  for (const Case& c : cases) {
    const SaveProblem problem =
        CheckRobotToSave(c.m_name, "Ctrl + K", "<F11>", c.m_folder, RobotStore(), -1);
    EXPECT_EQ(problem.m_message, c.m_message) << c.m_name;
    EXPECT_EQ(problem.m_field, EditorField::kName) << c.m_name;
  }
}

}  // namespace
