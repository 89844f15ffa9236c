// A robot's failure policy applied to the failed steps of one run.
#include "runner/step_failure_policy.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kMsPerSecond = 1000;
// A longer pause between retries is surely a mistake in the file; a day keeps the milliseconds
// in range.
constexpr int kMaxRetryGapSeconds = 24 * 60 * 60;

std::string RetriedText(int times) {
  return "retried " + std::to_string(times) + (times == 1 ? " time" : " times");
}

}  // namespace

StepFailurePolicy::StepFailurePolicy(FailurePolicy policy, Pause pause, FindGotoLine findGotoLine,
                                     Recorder recorder)
    : m_policy(std::move(policy)),
      m_pause(std::move(pause)),
      m_findGotoLine(std::move(findGotoLine)),
      m_recorder(std::move(recorder)) {}

StepDecision StepFailurePolicy::OnStepFailed(const StepFailure& failure) {
  switch (m_policy.m_action) {
    case FailureAction::kStop:
      break;
    case FailureAction::kRetry:
      return Retry(failure);
    case FailureAction::kSkip:
      Record(failure, "skipped");
      return {StepDecision::Kind::kGoOn, failure.m_skipLine, {}};
    case FailureAction::kGoto:
      return GoToTag(failure);
  }
  return {};
}

void StepFailurePolicy::OnRetrySucceeded(int line) {
  if (line != m_retriedLine || m_retries == 0) return;
  Record(m_lastFailure, RetriedText(m_retries));
  m_retriedLine = 0;
  m_retries = 0;
}

// A pause cut short by a stop still answers "retry": the engine then ends the run as stopped.
StepDecision StepFailurePolicy::Retry(const StepFailure& failure) {
  if (failure.m_line != m_retriedLine) {
    m_retriedLine = failure.m_line;
    m_retries = 0;
  }
  if (m_retries >= m_policy.m_retries) {
    m_retriedLine = 0;
    m_retries = 0;
    return {};
  }
  ++m_retries;
  m_lastFailure = failure;
  m_pause(std::clamp(m_policy.m_retryGapSeconds, 0, kMaxRetryGapSeconds) * kMsPerSecond);
  return {StepDecision::Kind::kRetry, 0, {}};
}

// The tag is kept as the editor shows it, "TAG name"; its line is the statement "TAG $name".
StepDecision StepFailurePolicy::GoToTag(const StepFailure& failure) {
  const int line = m_findGotoLine("$" + m_policy.m_tag);
  if (line == 0) {
    return {StepDecision::Kind::kReport, 0,
            "When a step fails this robot goes to TAG " + m_policy.m_tag +
                ", but the robot has no TAG " + m_policy.m_tag + " any more."};
  }
  Record(failure, "went to TAG " + m_policy.m_tag);
  return {StepDecision::Kind::kGoOn, line, {}};
}

void StepFailurePolicy::Record(const StepFailure& failure, const std::string& action) const {
  if (m_recorder) m_recorder({failure.m_step, failure.m_message, action});
}
