// Robot files as text, for the native and the Windows tests that hand one to the program or to its
// readers: the [General] keys in the order the program writes them, then the script and the
// recorded windows. Plain values, no I/O; texts are built with CR LF line ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Joins lines with CR LF, each line ended, as robot files are written; hand-made files with odd
// or damaged layouts are written with it too.
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A robot file: by default unticked, without keys, run once at original speed, RecWin off.
struct RobotFile {
  explicit RobotFile(std::string name, std::vector<std::string> script = {}, int repeatTimes = 1,
                     std::string description = "")
      : m_name(std::move(name)),
        m_script(std::move(script)),
        m_repeatTimes(repeatTimes),
        m_description(std::move(description)) {}

  std::string m_name;
  std::vector<std::string> m_script;
  int m_repeatTimes;
  std::string m_description;
  std::string m_startKey;
  std::string m_endKey;
  int m_enable = 0;
  int m_repeatOption = 0;
  int m_originalSpeed = 1;
  int m_useSimilarWin = 0;
  int m_useRecWin = 0;
  // The lines of the [RecWinInfo] section; without any the section is left out.
  std::vector<std::string> m_recWinInfo;

  // This robot with start and end keys, ticked unless `enable` is 0; repeat option 1 repeats it
  // until its end key.
  RobotFile WithKeys(const std::string& startKey, const std::string& endKey, int repeatOption = 0,
                     int enable = 1) const {
    RobotFile robot = *this;
    robot.m_startKey = startKey;
    robot.m_endKey = endKey;
    robot.m_repeatOption = repeatOption;
    robot.m_enable = enable;
    return robot;
  }

  std::string Text() const {
    std::string text =
        CrLf({"[General]", "Name=" + m_name, "StartKey=" + m_startKey, "EndKey=" + m_endKey,
              "Description=" + m_description, "Enable=" + std::to_string(m_enable),
              "RepeatOption=" + std::to_string(m_repeatOption),
              "RepeatTimes=" + std::to_string(m_repeatTimes),
              "OriginalSpeed=" + std::to_string(m_originalSpeed),
              "UseSimilarWin=" + std::to_string(m_useSimilarWin),
              "UseRecWin=" + std::to_string(m_useRecWin), "[Script]"}) +
        CrLf(m_script);
    if (!m_recWinInfo.empty()) text += CrLf({"[RecWinInfo]"}) + CrLf(m_recWinInfo);
    return text;
  }
};
