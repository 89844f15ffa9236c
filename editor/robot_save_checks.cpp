// The editor's checks before Save.
#include "editor/robot_save_checks.h"

#include <algorithm>
#include <iterator>

#include "base/files.h"
#include "robot/robot_hotkeys.h"
#include "base/text_util.h"

namespace {

// The user's messages; the name, the folder, the longest allowed length and the hotkey text are
// spliced into some of them.
constexpr char kNameEmpty[] = "Robot name is empty. Please enter robot name.";
constexpr char kNameCharacters[] =
    "cannot contain any of the following characters:\n \\ / : * ? \" < > |";
constexpr char kNameBlank[] = "Robot name is only blanks. Please enter robot name.";
constexpr char kNameControlCharacters[] =
    "Robot name cannot contain tabs or other control characters.";
constexpr char kNameDeviceStart[] = "Robot name cannot be \"";
constexpr char kNameDeviceEnd[] =
    "\": Windows keeps that name for a device, so no file can have it.\nPlease choose another one.";
constexpr char kNameTooLongStart[] =
    "Robot name is too long: Windows cannot write a file with so long a name in ";
constexpr char kNameTooLongMiddle[] = ".\nPlease use at most ";
constexpr char kNameTooLongEnd[] = " characters.";
constexpr char kNameExists[] = "Robot name already exists, please choose another one.";
constexpr char kKeysSame[] =
    "Start Hotkey and End Hotkey can not be same.\nPlease use different key for Start Hotkey and "
    "End Hotkey.";
constexpr char kKeyNotSet[] =
    "Robot's Start/End Hotkey is not set. Please set the start/End Hotkey for robot.";
constexpr char kKeyReserved[] =
    "Hotkeys 'Ctrl+Alt+R' and 'Ctrl+Alt+S' are reserved for recording robots.\n\nPlease set the "
    "Start/End Hotkey "
    "for robot.";
constexpr char kKeyWithoutKeyStart[] = "You can not specify key '";
constexpr char kKeyWithoutKeyEnd[] =
    "' as Start or End Hotkey.\n\nPlease specify Start or End Hotkey like something below:\n'Ctrl "
    "+ Shift + Alt + "
    "M', 'Ctrl + K', 'Ctrl + Shift + 9' or <F2>";
constexpr char kKeyF12[] =
    "Key <F12> is reserved by Windows and it can not be used as Start/End Hotkey.\n\nPlease use "
    "another hotkey.";

// The same nine characters kNameCharacters shows the user.
constexpr char kForbiddenNameCharacters[] = "/\\:*?\"<>|";
// Compared regardless of case, so "con" and "Lpt1" are refused too.
constexpr const char* kDeviceNames[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
constexpr std::size_t kLongestPath = 259;      // the Windows path limit without its closing zero
constexpr std::size_t kLongestFileName = 255;  // one name within a folder
// Matched as whole texts regardless of case, so only this spelling, apart from case, is caught
// here.
constexpr const char* kRecordingKeys[] = {"Ctrl + Alt + R", "Ctrl + Alt + S"};
// Modifier combinations ending in "+ " with no key after them.
constexpr const char* kModifiersAlone[] = {"Ctrl + Shift + Alt + ",
                                           "Ctrl + Shift + ",
                                           "Ctrl + Alt + ",
                                           "Shift + Alt + ",
                                           "Shift + ",
                                           "Ctrl + ",
                                           "Alt + "};

bool IsAnyOf(const std::string& text, const char* const* first, const char* const* last) {
  for (; first != last; ++first) {
    if (EqualsNoCase(text, *first)) return true;
  }
  return false;
}

// Tries every start position; an empty `part` matches at once and one longer than `text` never
// does.
bool ContainsNoCase(const std::string& text, const std::string& part) {
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
    if (EqualsNoCase(text.substr(at, part.size()), part)) return true;
  }
  return false;
}

// Skips `editedIndex`, so an edited robot may keep its own name; with -1 every robot is compared,
// case ignored.
bool IsOtherRobotsName(const std::string& name, const RobotStore& robots, int editedIndex) {
  for (std::size_t i = 0; i < robots.Count(); ++i) {
    if (static_cast<int>(i) != editedIndex && EqualsNoCase(name, robots.At(i).m_name)) return true;
  }
  return false;
}

// Only spaces count, and the empty text is blank too; tabs are not blanks here and fall to the
// control-character check.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool HasControlCharacter(const std::string& name) {
  // The unsigned cast keeps bytes of 0x80 and above, as in UTF-8 names, from counting as control
  // characters.
  return std::any_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// Windows takes "NUL", "nul.txt" and "Nul .old.txt" alike for the device: the part before the
// first dot, without its trailing blanks, decides.
bool IsDeviceName(const std::string& name) {
  // For "Nul .old.txt" the stem is "Nul " and the device "Nul"; a name of only blanks leaves an
  // empty device, which matches none.
  const std::string stem = name.substr(0, name.find('.'));
  const std::string device = stem.substr(0, stem.find_last_not_of(' ') + 1);
  return IsAnyOf(device, std::begin(kDeviceNames), std::end(kDeviceNames));
}

// The longest name whose file, and the temporary file written before it, fit both limits.
// Counted in bytes, which never undercounts the characters of a name.
std::size_t LongestName(const std::string& folder) {
  // A path built for an empty name plus the temporary suffix measures everything but the name
  // itself.
  const std::string withoutName = RobotFilePath(folder, "") + kTemporaryFileSuffix;
  const std::size_t besideName = withoutName.size() - JoinPath(folder, "").size();  // ".txt.tmp"
  // Room left under the path limit, 0 when the folder alone already reaches it.
  const std::size_t byPath =
      withoutName.size() < kLongestPath ? kLongestPath - withoutName.size() : 0;
  // Were withoutName 40 bytes long and besideName 8, byPath would be 219 and the file-name limit
  // 247, so 219 is the longest name.
  return std::min(byPath, kLongestFileName - besideName);
}

// The checks of what the file system refuses as a file name.
SaveProblem FileNameProblem(const std::string& name, const std::string& folder) {
  // Checked in this order, so a name with a forbidden character that is also too long gets only
  // the character message.
  if (name.find_first_of(kForbiddenNameCharacters) != std::string::npos)
    return {kNameCharacters, EditorField::kName};
  if (HasControlCharacter(name)) return {kNameControlCharacters, EditorField::kName};
  if (IsDeviceName(name)) return {kNameDeviceStart + name + kNameDeviceEnd, EditorField::kName};
  const std::size_t longest = LongestName(folder);
  // The length is compared in bytes, so a name of multi-byte characters is refused sooner than its
  // character count suggests.
  if (name.size() > longest) {
    return {
        kNameTooLongStart + folder + kNameTooLongMiddle + std::to_string(longest) + kNameTooLongEnd,
        EditorField::kName};
  }
  return {};
}

SaveProblem NameProblem(const std::string& name, const std::string& folder,
                        const RobotStore& robots, int editedIndex) {
  // The first problem found is returned: empty, only blanks, what the file system refuses, then
  // another robot's name.
  if (name.empty()) return {kNameEmpty, EditorField::kName};
  if (IsBlank(name)) return {kNameBlank, EditorField::kName};
  if (SaveProblem problem = FileNameProblem(name, folder)) return problem;
  if (IsOtherRobotsName(name, robots, editedIndex)) return {kNameExists, EditorField::kName};
  return {};
}

}  // namespace

// Checked in order: unset (blank or "None" in any case), the two recording keys, modifiers with no
// key, then any text containing <F12>, such as "Ctrl + <F12>"; "" means the text passes.
std::string HotkeyTextProblem(const std::string& hotkeyText) {
  if (IsBlank(hotkeyText) || EqualsNoCase(hotkeyText, "None")) return kKeyNotSet;
  if (IsAnyOf(hotkeyText, std::begin(kRecordingKeys), std::end(kRecordingKeys)))
    return kKeyReserved;
  if (IsAnyOf(hotkeyText, std::begin(kModifiersAlone), std::end(kModifiersAlone)))
    return kKeyWithoutKeyStart + hotkeyText + kKeyWithoutKeyEnd;
  if (ContainsNoCase(hotkeyText, "<F12>")) return kKeyF12;
  return std::string();
}

SaveProblem CheckRobotToSave(const std::string& name, const std::string& startKey,
                             const std::string& endKey, const std::string& folder,
                             const RobotStore& robots, int editedIndex) {
  // The name comes first, then each key's text on its own, then the keys other robots hold, and
  // last the two keys against each other; each problem names the field that gets the focus.
  if (SaveProblem problem = NameProblem(name, folder, robots, editedIndex)) return problem;
  const std::string startProblem = HotkeyTextProblem(startKey);
  if (!startProblem.empty()) return {startProblem, EditorField::kStartKey};
  const std::string endProblem = HotkeyTextProblem(endKey);
  if (!endProblem.empty()) return {endProblem, EditorField::kEndKey};
  if (IsStartKeyTaken(robots, editedIndex, startKey))
    return {kStartKeyTakenMessage, EditorField::kStartKey};
  if (IsEndKeyTaken(robots, editedIndex, endKey))
    return {kEndKeyTakenMessage, EditorField::kEndKey};
  // Case is ignored, so "ctrl + k" and "Ctrl + K" count as the same key; the focus goes to the
  // start key.
  if (EqualsNoCase(startKey, endKey)) return {kKeysSame, EditorField::kStartKey};
  return {};
}
