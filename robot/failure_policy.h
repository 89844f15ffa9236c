// FailurePolicy: what a robot's run does when one of its steps fails (an error raised by the
// step's statement, a recorded window not found, a wait that timed out). A value kept with the
// robot; single-threaded use.
#pragma once

#include <string>

enum class FailureAction {
  kStop,   // end the run, as a run always did
  kRetry,  // run the step again, up to m_retries times, m_retryGapSeconds apart, then stop
  kSkip,   // go on with the next step
  kGoto,   // go on at the robot's tag m_tag
};

struct FailurePolicy {
  FailureAction m_action = FailureAction::kStop;
  int m_retries = 3;
  int m_retryGapSeconds = 1;
  std::string m_tag;  // a TAG line's name, for kGoto

  bool operator==(const FailurePolicy& other) const {
    return m_action == other.m_action && m_retries == other.m_retries &&
           m_retryGapSeconds == other.m_retryGapSeconds && m_tag == other.m_tag;
  }
};
