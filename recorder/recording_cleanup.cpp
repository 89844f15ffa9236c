// Stop's tidying of recorded lines.
#include "recorder/recording_cleanup.h"

#include "robot/action_line.h"
#include "robot/key_names.h"
#include "base/text_util.h"

namespace {

constexpr char kKeyDown[] = "Key Down ";
constexpr char kKeyUp[] = "Key Up ";
constexpr char kWait[] = "Wait ";
constexpr char kMove[] = "Mouse move to ";

// The key a "Key Down " line presses: a bracketed name up to its ">", else the first word;
// nullopt-like empty text for a bracketed name without its ">", which is left alone.
std::string PressedKey(const std::string& line) {
  const std::size_t start = sizeof kKeyDown - 1;
  if (line.compare(start, 1, "<") == 0) {
    const std::size_t close = line.find('>', start);
    return close == std::string::npos ? std::string() : line.substr(start, close - start + 1);
  }
  return line.substr(start, line.find(' ', start) - start);
}

bool HasReleaseAfter(const std::vector<std::string>& lines, std::size_t press,
                     const std::string& key) {
  const std::string release = kKeyUp + key;
  // The very last line is not searched.
  for (std::size_t i = press + 1; i + 1 < lines.size(); ++i) {
    if (StartsWith(lines[i], release)) return true;
  }
  return false;
}

void RemoveUnpairedPresses(std::vector<std::string>& lines) {
  std::vector<std::size_t> unpaired;  // from the highest position down
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (!StartsWith(lines[i], kKeyDown)) continue;
    const std::string key = PressedKey(lines[i]);
    if (!key.empty() && !HasReleaseAfter(lines, i, key)) unpaired.push_back(i);
  }
  for (std::size_t position : unpaired)
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(position));
}

bool IsCtrlOrAltRelease(const std::string& line) {
  return StartsWith(line, kKeyUp) &&
         IsCtrlOrAltKey(static_cast<unsigned>(KeyNameToCode(line.substr(sizeof kKeyUp - 1))));
}

void RemoveLeadingModifierReleases(std::vector<std::string>& lines) {
  std::size_t i = 0;
  while (i < lines.size()) {
    if (IsCtrlOrAltRelease(lines[i])) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (StartsWith(lines[i], kWait)) {
      ++i;
    } else {
      break;
    }
  }
}

void RemoveTrailingWaitsAndPresses(std::vector<std::string>& lines) {
  while (!lines.empty() && (StartsWith(lines.back(), kWait) || StartsWith(lines.back(), kKeyDown)))
    lines.pop_back();
}

void KeepMovesBeforePauses(std::vector<std::string>& lines) {
  const std::string mark = kRemoveOnFasterSpeed;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string& before = lines[i - 1];
    if (StartsWith(lines[i], kWait) && StartsWith(before, kMove) && EndsWith(before, mark)) {
      before.erase(before.size() - mark.size());
    }
  }
}

}  // namespace

bool IsCtrlOrAltKey(unsigned virtualKey) {
  constexpr unsigned kCtrl = 17, kAlt = 18, kLeftCtrl = 162, kRightAlt = 165;
  return virtualKey == kCtrl || virtualKey == kAlt ||
         (virtualKey >= kLeftCtrl && virtualKey <= kRightAlt);
}

void CleanUpRecordedLines(std::vector<std::string>& lines) {
  RemoveUnpairedPresses(lines);
  RemoveLeadingModifierReleases(lines);
  RemoveTrailingWaitsAndPresses(lines);
  KeepMovesBeforePauses(lines);
}
