// The robot file: its positional reader and its writer.
#include <sstream>

#include "base/files.h"
#include "robot/line_reader.h"
#include "robot/robot.h"
#include "base/text_util.h"
#include "robot/robot_image_section.h"
#include "robot/robot_settings_section.h"

namespace {

// Key lengths without the terminating null; values are taken by cutting this many characters, so a
// line with a different key is still read by its position.
constexpr std::size_t kNameKeyLength = sizeof("Name=") - 1;
constexpr std::size_t kStartKeyKeyLength = sizeof("StartKey=") - 1;
constexpr std::size_t kEndKeyKeyLength = sizeof("EndKey=") - 1;
constexpr std::size_t kDescriptionKeyLength = sizeof("Description=") - 1;
constexpr std::size_t kEnableKeyLength = sizeof("Enable=") - 1;
constexpr std::size_t kRepeatOptionKeyLength = sizeof("RepeatOption=") - 1;
constexpr std::size_t kRepeatTimesKeyLength = sizeof("RepeatTimes=") - 1;
constexpr std::size_t kOriginalSpeedKeyLength = sizeof("OriginalSpeed=") - 1;
constexpr std::size_t kUseSimilarWinKeyLength = sizeof("UseSimilarWin=") - 1;
constexpr std::size_t kUseRecWinKeyLength = sizeof("UseRecWin=") - 1;

const char kScriptSection[] = "[Script]";
const char kRecWinSection[] = "[RecWinInfo]";
const char kFailedToLoadRobot[] = "Failed to load robot";

// The line is read whatever key it carries, so a missing or reordered line shifts every later
// value.
std::string ReadValue(LineReader& reader, std::size_t keyLength) {
  std::string line;
  reader.Next(line);
  return StripKey(line, keyLength);
}

void ReadGeneralSection(LineReader& reader, Robot& robot, const std::string& path) {
  std::string line;
  // The section header line is consumed unchecked.
  reader.Next(line);  // "[General]"
  robot.m_name = ReadValue(reader, kNameKeyLength);
  const std::string baseName = BaseNameOfPath(path);
  // The name always ends up as the file's base name, so a renamed file loads under its new name
  // whatever its Name line says.
  if (robot.m_name != baseName) robot.m_name = baseName;
  robot.m_startKey = ReadValue(reader, kStartKeyKeyLength);
  robot.m_endKey = ReadValue(reader, kEndKeyKeyLength);
  robot.m_description = ReadValue(reader, kDescriptionKeyLength);
  robot.m_enable = ParseDecimal(ReadValue(reader, kEnableKeyLength));
  robot.m_repeatOption = ParseDecimal(ReadValue(reader, kRepeatOptionKeyLength));
  robot.m_repeatTimes = ParseDecimal(ReadValue(reader, kRepeatTimesKeyLength));
  // The stored value is inverted: "1" means the original speed and "0" a faster one, as
  // SpeedOptionFromFileValue maps it.
  robot.m_speedOption = SpeedOptionFromFileValue(ReadValue(reader, kOriginalSpeedKeyLength));
}

// The two RecWin switch lines are optional: older files go straight to "[Script]".
void ReadRecWinSwitches(LineReader& reader, Robot& robot) {
  std::string line;
  reader.Next(line);
  // "[Script]" is compared without case; when it comes first neither switch is read and both stay
  // 0.
  if (!EqualsNoCase(line, kScriptSection)) {
    robot.m_useSimilarWin = ParseDecimal(StripKey(line, kUseSimilarWinKeyLength));
    reader.Next(line);
  }
  // Tests the line read after UseSimilarWin, or the same "[Script]" line when that switch was
  // missing.
  if (!EqualsNoCase(line, kScriptSection)) {
    robot.m_useRecWin = ParseDecimal(StripKey(line, kUseRecWinKeyLength));
    reader.Next(line);
  }
  // The current line now stands for "[Script]", whatever it holds.
}

// The settings and the pictures come last, so a damaged one costs nothing else of the robot.
LoadResult ReadScriptWindowsAndImages(LineReader& reader, Robot& robot, const std::string& path) {
  std::string line;
  // Without a "[RecWinInfo]" line every remaining line becomes a script line and the later loops
  // find nothing to read.
  while (reader.Next(line)) {
    if (EqualsNoCase(line, kRecWinSection)) break;
    robot.m_scriptLines.push_back(line);
  }
  RecWinInfoReader windows(robot.m_recWinEntries);
  bool more = reader.Next(line);
  // Window lines end at "[Settings]" or "[Images]", compared with case, and are fed four at a time
  // to the window reader.
  for (; more && line != kSettingsSection && line != kImagesSection; more = reader.Next(line)) {
    // A bad WinRect ends the load here: windows read so far stay, settings and pictures are not
    // read.
    if (!windows.Feed(line)) return LoadResult{false, kFailedToLoadRobot};
  }
  SettingsSectionReader settings(robot);
  // The settings loop consumes the "[Images]" line itself, so the picture reader only sees the
  // lines after it.
  if (more && line == kSettingsSection) {
    while ((more = reader.Next(line)) && line != kImagesSection) settings.Feed(line);
  }
  ImageSectionReader pictures(robot.m_images);
  while (reader.Next(line)) pictures.Feed(line);
  std::vector<std::string> messages;
  // Refused settings and refused pictures each add a message; settings come first, and both are
  // joined by one line break.
  if (!settings.Refused().empty())
    messages.push_back(DamagedSettingsMessage(path, settings.Refused()));
  const std::vector<std::string> refused = pictures.Finish();
  if (!refused.empty()) messages.push_back(DamagedImagesMessage(path, refused));
  if (messages.empty()) return LoadResult{true, ""};
  // A damaged setting or picture still leaves the rest of the robot loaded, yet the result tests
  // false.
  return LoadResult{false, messages.size() == 1 ? messages[0] : messages[0] + "\n" + messages[1]};
}

std::string FileText(const Robot& robot) {
  std::ostringstream out;
  // Every line, keys included, is flattened and ends with CR LF, so a value holding a line break
  // cannot split into two lines.
  auto put = [&out](const std::string& line) { out << FlattenLineBreaks(line) << "\r\n"; };
  put("[General]");
  put("Name=" + robot.m_name);
  put("StartKey=" + robot.m_startKey);
  put("EndKey=" + robot.m_endKey);
  put("Description=" + robot.m_description);
  // Any nonzero value is written as 1, e.g. m_enable 5 becomes "Enable=1".
  put(robot.m_enable != 0 ? "Enable=1" : "Enable=0");
  put("RepeatOption=" + std::to_string(robot.m_repeatOption));
  put("RepeatTimes=" + std::to_string(robot.m_repeatTimes));
  put("OriginalSpeed=" + SpeedOptionToFileValue(robot.m_speedOption));
  put(robot.m_useSimilarWin != 0 ? "UseSimilarWin=1" : "UseSimilarWin=0");
  put(robot.m_useRecWin != 0 ? "UseRecWin=1" : "UseRecWin=0");
  put(kScriptSection);
  for (const std::string& line : robot.m_scriptLines) put(line);
  // With settings or pictures the window section is always there: readers that know neither end
  // the script at it, and never run their lines.
  const std::vector<std::string> settings = SettingsSectionLines(robot);
  // The settings lines already hold their "[Settings]" header, so a non-empty vector means a
  // section will follow.
  if (!robot.m_recWinEntries.empty() || !settings.empty() || !robot.m_images.empty())
    put(kRecWinSection);
  for (const RecWinEntry& entry : robot.m_recWinEntries) {
    put("WinIndex=" + std::to_string(entry.m_winIndex));
    put("WinTitle=" + entry.m_winTitle);
    put("WinPath=" + entry.m_winPath);
    const WinRect& r = entry.m_winRect;
    put("WinRect=" + std::to_string(r.m_left) + "," + std::to_string(r.m_top) + "," +
        std::to_string(r.m_right) + "," + std::to_string(r.m_bottom));
  }
  for (const std::string& line : settings) put(line);
  for (const std::string& line : ImageSectionLines(robot.m_images)) put(line);
  return out.str();
}

}  // namespace

LoadResult Robot::Load(const std::string& path) {
  *this = Robot();
  LineReader reader(path, LineReader::Decoding::kToAnsi);
  // An unopenable file fails with an empty message, which the caller treats as silent.
  if (!reader.IsOpen()) return LoadResult{false, ""};
  if (reader.Problem() != TextProblem::kNone)
    return LoadResult{false, TextProblemMessage(path, reader.Problem())};
  ReadGeneralSection(reader, *this, path);
  ReadRecWinSwitches(reader, *this);
  return ReadScriptWindowsAndImages(reader, *this, path);
}

bool Robot::Save(const std::string& folder) const {
  // The file name is flattened the same way as the Name line, so the file is named as its Name
  // line reads.
  return WriteFileAtomically(RobotFilePath(folder, FlattenLineBreaks(m_name)), FileText(*this));
}

std::string RobotFilePath(const std::string& scriptFolder, const std::string& name) {
  return JoinPath(scriptFolder, name + ".txt");
}

// Any value other than the three known ones, e.g. 7, is written "1" and so reads back as the
// original speed.
std::string SpeedOptionToFileValue(int speedOption) {
  switch (speedOption) {
    case kFasterSpeed:
      return "0";
    case kThirdSpeed:
      return "2";
    default:
      return "1";
  }
}

int SpeedOptionFromFileValue(const std::string& value) {
  // Anything but "2" or "0", including an empty value, reads as the original speed.
  if (value == "2") return kThirdSpeed;
  if (value == "0") return kFasterSpeed;
  return kOriginalSpeed;
}
