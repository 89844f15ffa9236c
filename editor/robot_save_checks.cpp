// The editor's checks before Save.
#include "editor/robot_save_checks.h"

#include <iterator>

#include "robot/robot_hotkeys.h"
#include "robot/text_util.h"

namespace {

constexpr char kNameEmpty[] = "Robot name is empty. Please enter robot name.";
constexpr char kNameCharacters[] = "cannot contain any of the following characters:\n \\ / : * ? \" < > |";
constexpr char kNameExists[] = "Robot name already exists, please choose another one.";
constexpr char kKeysSame[] =
    "Start Hotkey and End Hotkey can not be same.\nPlease use different key for Start Hotkey and End Hotkey.";
constexpr char kKeyNotSet[] = "Robot's Start/End Hotkey is not set. Please set the start/End Hotkey for robot.";
constexpr char kKeyReserved[] =
    "Hotkeys 'Ctrl+Alt+R' and 'Ctrl+Alt+S' are reserved for recording robots.\n\nPlease set the Start/End Hotkey "
    "for robot.";
constexpr char kKeyWithoutKeyStart[] = "You can not specify key '";
constexpr char kKeyWithoutKeyEnd[] =
    "' as Start or End Hotkey.\n\nPlease specify Start or End Hotkey like something below:\n'Ctrl + Shift + Alt + "
    "M', 'Ctrl + K', 'Ctrl + Shift + 9' or <F2>";
constexpr char kKeyF12[] =
    "Key <F12> is reserved by Windows and it can not be used as Start/End Hotkey.\n\nPlease use another hotkey.";

constexpr char kForbiddenNameCharacters[] = "/\\:*?\"<>|";
constexpr const char* kRecordingKeys[] = {"Ctrl + Alt + R", "Ctrl + Alt + S"};
constexpr const char* kModifiersAlone[] = {"Ctrl + Shift + Alt + ", "Ctrl + Shift + ", "Ctrl + Alt + ",
                                           "Shift + Alt + ",        "Shift + ",        "Ctrl + ",
                                           "Alt + "};

bool IsAnyOf(const std::string& text, const char* const* first, const char* const* last) {
  for (; first != last; ++first) {
    if (EqualsNoCase(text, *first)) return true;
  }
  return false;
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (EqualsNoCase(text.substr(at, part.size()), part)) return true;
  }
  return false;
}

bool IsOtherRobotsName(const std::string& name, const RobotStore& robots, int editedIndex) {
  for (std::size_t i = 0; i < robots.Count(); ++i) {
    if (static_cast<int>(i) != editedIndex && EqualsNoCase(name, robots.At(i).m_name)) return true;
  }
  return false;
}

SaveProblem NameProblem(const std::string& name, const RobotStore& robots, int editedIndex) {
  if (name.empty()) return {kNameEmpty, EditorField::kName};
  if (name.find_first_of(kForbiddenNameCharacters) != std::string::npos) return {kNameCharacters, EditorField::kName};
  if (IsOtherRobotsName(name, robots, editedIndex)) return {kNameExists, EditorField::kName};
  return {};
}

}  // namespace

std::string HotkeyTextProblem(const std::string& hotkeyText) {
  if (EqualsNoCase(hotkeyText, "None")) return kKeyNotSet;
  if (IsAnyOf(hotkeyText, std::begin(kRecordingKeys), std::end(kRecordingKeys))) return kKeyReserved;
  if (IsAnyOf(hotkeyText, std::begin(kModifiersAlone), std::end(kModifiersAlone)))
    return kKeyWithoutKeyStart + hotkeyText + kKeyWithoutKeyEnd;
  if (ContainsNoCase(hotkeyText, "<F12>")) return kKeyF12;
  return std::string();
}

SaveProblem CheckRobotToSave(const std::string& name, const std::string& startKey, const std::string& endKey,
                             const RobotStore& robots, int editedIndex) {
  if (SaveProblem problem = NameProblem(name, robots, editedIndex)) return problem;
  const std::string startProblem = HotkeyTextProblem(startKey);
  if (!startProblem.empty()) return {startProblem, EditorField::kStartKey};
  const std::string endProblem = HotkeyTextProblem(endKey);
  if (!endProblem.empty()) return {endProblem, EditorField::kEndKey};
  if (IsStartKeyTaken(robots, editedIndex, startKey)) return {kStartKeyTakenMessage, EditorField::kStartKey};
  if (IsEndKeyTaken(robots, editedIndex, endKey)) return {kEndKeyTakenMessage, EditorField::kEndKey};
  if (EqualsNoCase(startKey, endKey)) return {kKeysSame, EditorField::kStartKey};
  return {};
}
