// The option file's "showtip=" line.
#include "robot/show_tips_option.h"

#include <fstream>

#include "base/files.h"
#include "robot/line_reader.h"

namespace {
constexpr char kShowTipKey[] = "showtip=";
}  // namespace

bool ReadShowTips(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that does not open makes getline fail at once, leaving this default.
  bool showTips = true;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The last matching line wins, and any value but "0", even an empty one, keeps the tips.
    if (line.rfind(kShowTipKey, 0) == 0) showTips = line.substr(sizeof kShowTipKey - 1) != "0";
  }
  return showTips;
}

bool WriteShowTips(const std::string& path, bool showTips) {
  // The new line goes first and every old showtip= line is dropped, so the file holds one.
  std::string text = std::string(kShowTipKey) + (showTips ? "1" : "0") + "\n";
  LineReader reader(path);
  std::string line;
  while (reader.Next(line)) {
    if (line.rfind(kShowTipKey, 0) != 0) text += line + "\n";
  }
  return WriteFileAtomically(path, text);
}
