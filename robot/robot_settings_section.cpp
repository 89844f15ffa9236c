// Writing and reading the settings of a robot file.
#include "robot/robot_settings_section.h"

#include <algorithm>
#include <optional>

#include "base/text_util.h"

namespace {

const char kOnFailureKey[] = "OnFailure=";
const char kTargetTimeoutKey[] = "TargetTimeout=";
const char kStopWord[] = "stop";
const char kRetryWord[] = "retry";
const char kSkipWord[] = "skip";
const char kGotoWord[] = "goto";

// A retry is written as "retry,3,5" with count then gap; kStop and any other action are written
// "stop".
std::string PolicyText(const FailurePolicy& policy) {
  switch (policy.m_action) {
    case FailureAction::kRetry:
      return std::string(kRetryWord) + "," + std::to_string(policy.m_retries) + "," +
             std::to_string(policy.m_retryGapSeconds);
    case FailureAction::kSkip:
      return kSkipWord;
    case FailureAction::kGoto:
      return std::string(kGotoWord) + "," + policy.m_tag;
    default:
      return kStopWord;
  }
}

// Digits only (a stored number is never negative), too many of them read as a huge number that
// the clamp brings back; nullopt for anything else.
std::optional<int> WholeNumber(const std::string& text) {
  // Nine digits fit an int, so "12345678901" reads as 123456789 and is then clamped.
  constexpr std::size_t kMostDigits = 9;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoi(text.substr(0, std::min(text.size(), kMostDigits)));
}

std::optional<FailurePolicy> ParsePolicy(const std::string& text) {
  FailurePolicy policy;
  const std::size_t comma = text.find(',');
  // With no comma substr takes the whole text; the word is trimmed of blanks and compared without
  // case.
  const std::string word = Trimmed(text.substr(0, comma), " ");
  const std::string rest = comma == std::string::npos ? "" : text.substr(comma + 1);
  // "stop" and "skip" take nothing after them; "stop,1" falls through and is refused.
  if (EqualsNoCase(word, kStopWord) && comma == std::string::npos) return policy;
  if (EqualsNoCase(word, kSkipWord) && comma == std::string::npos) {
    policy.m_action = FailureAction::kSkip;
    return policy;
  }
  // A goto needs a tag that is not blank once trimmed; the tag keeps its case.
  if (EqualsNoCase(word, kGotoWord) && !Trimmed(rest, " ").empty()) {
    policy.m_action = FailureAction::kGoto;
    policy.m_tag = Trimmed(rest, " ");
    return policy;
  }
  if (!EqualsNoCase(word, kRetryWord)) return std::nullopt;
  const std::size_t second = rest.find(',');
  const std::optional<int> retries = WholeNumber(Trimmed(rest.substr(0, second), " "));
  const std::optional<int> gap = second == std::string::npos
                                     ? std::nullopt
                                     : WholeNumber(Trimmed(rest.substr(second + 1), " "));
  if (!retries || !gap) return std::nullopt;
  policy.m_action = FailureAction::kRetry;
  policy.m_retries = std::clamp(*retries, kLeastRetries, kMostRetries);
  // The gap is never negative, so it only needs an upper bound.
  policy.m_retryGapSeconds = std::min(*gap, kLongestRetryGapSeconds);
  return policy;
}

}  // namespace

std::vector<std::string> SettingsSectionLines(const Robot& robot) {
  std::vector<std::string> lines;
  // Only values that differ from the defaults are written, so a robot with default settings gets
  // no section at all.
  if (robot.m_failurePolicy.m_action != FailureAction::kStop)
    lines.push_back(kOnFailureKey + PolicyText(robot.m_failurePolicy));
  if (robot.m_targetTimeoutSeconds != Robot::kDefaultTargetTimeoutSeconds)
    lines.push_back(kTargetTimeoutKey + std::to_string(robot.m_targetTimeoutSeconds));
  if (!lines.empty()) lines.insert(lines.begin(), kSettingsSection);
  return lines;
}

void SettingsSectionReader::Feed(const std::string& line) {
  // Keys are compared without case; a later line of the same key overwrites an earlier one.
  if (StartsWithNoCase(line, kOnFailureKey)) {
    if (std::optional<FailurePolicy> policy = ParsePolicy(line.substr(sizeof(kOnFailureKey) - 1))) {
      m_robot.m_failurePolicy = *policy;
      return;
    }
  } else if (StartsWithNoCase(line, kTargetTimeoutKey)) {
    if (std::optional<int> seconds =
            WholeNumber(Trimmed(line.substr(sizeof(kTargetTimeoutKey) - 1), " "))) {
      m_robot.m_targetTimeoutSeconds =
          std::clamp(*seconds, kLeastTargetTimeoutSeconds, kLongestTargetTimeoutSeconds);
      return;
    }
  } else if (Trimmed(line, " \t").empty()) {
    return;  // a blank line a hand edit left
  }
  // An unknown line, or a known key with an unreadable value, is refused and its setting keeps the
  // default Load set.
  m_refused.push_back(line);
}

std::string DamagedSettingsMessage(const std::string& path, const std::vector<std::string>& lines) {
  std::string quoted;
  // Lines {"x", "y"} give "\"x\", \"y\"".
  for (const std::string& line : lines) quoted += (quoted.empty() ? "\"" : ", \"") + line + "\"";
  return "The robot file " + path + " holds settings that cannot be read; the robot was loaded " +
         "with the defaults in place of " + (lines.size() == 1 ? "the line " : "the lines ") +
         quoted + ".";
}
