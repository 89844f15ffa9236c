// The tag names of a robot's lines and the step options' fields read.
#include "editor/step_options.h"

#include "base/text_util.h"
#include "editor/numeric_text.h"
#include "robot/robot_settings_section.h"

namespace {

// The script statement of a TAG line starts with this prefix, and the tag's name follows it, so
// its length minus the terminating null is where the name begins.
const char kTagStatement[] = "TAG $";

}  // namespace

const char kNoTagChosenMessage[] =
    "Choose the tag to go to. The list holds the robot's TAG lines; add one on the Other Input "
    "page first if there is none.";

// Each line is turned into its script statement first, so the test for a TAG line and the name
// read from it are those of the text the run executes.
std::vector<std::string> TagNames(const std::vector<ActionLine>& lines) {
  std::vector<std::string> names;
  for (const ActionLine& line : lines) {
    std::string statement = ActionTextToScript(line);
    if (!StartsWith(statement, kTagStatement)) continue;
    // The run sees the statement without its annotations.
    if (EndsWith(statement, kRemoveOnFasterSpeed))
      statement.resize(statement.size() - (sizeof(kRemoveOnFasterSpeed) - 1));
    // The window annotation is also cut off, after the speed annotation, keeping only the text
    // before the position FindWindowAnnotation returns.
    statement = statement.substr(0, FindWindowAnnotation(statement, kStatementWindowMarker));
    // Blanks and tabs around the name are dropped: "TAG $ Loop1 " gives "Loop1".
    const std::string name = Trimmed(statement.substr(sizeof(kTagStatement) - 1), " \t");
    // A name that differs from an earlier one only in letter case is skipped, so the first
    // spelling is kept; an empty name is skipped too.
    if (!name.empty() && TagIndex(names, name) < 0) names.push_back(name);
  }
  return names;
}

// The search is linear and ignores letter case, and the first match wins.
int TagIndex(const std::vector<std::string>& tags, const std::string& name) {
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (EqualsNoCase(tags[i], name)) return static_cast<int>(i);
  }
  return -1;
}

StepOptionsAnswer ReadStepOptions(const StepOptionsFields& fields,
                                  const std::vector<std::string>& tags) {
  StepOptionsAnswer answer;
  const int tag = TagIndex(tags, fields.m_tag);
  // "Go to tag" is refused when the field is empty or names no entry of `tags`; the other choices
  // never look at the tag.
  if (fields.m_action == FailureAction::kGoto && (fields.m_tag.empty() || tag < 0)) {
    answer.m_message = kNoTagChosenMessage;
    return answer;
  }
  answer.m_accepted = true;
  answer.m_policy.m_action = fields.m_action;
  answer.m_policy.m_retries =
      static_cast<int>(NumericValue(fields.m_retries, {kLeastRetries, kMostRetries}));
  answer.m_policy.m_retryGapSeconds =
      static_cast<int>(NumericValue(fields.m_retryGap, {0, kLongestRetryGapSeconds}));
  // Here `tag` is not negative, because "Go to tag" with tag < 0 returned above; the list's
  // spelling is stored rather than the field's.
  if (fields.m_action == FailureAction::kGoto) answer.m_policy.m_tag = tags[tag];
  answer.m_targetTimeoutSeconds = static_cast<int>(NumericValue(
      fields.m_targetTimeout, {kLeastTargetTimeoutSeconds, kLongestTargetTimeoutSeconds}));
  return answer;
}
