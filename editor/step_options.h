// The decisions of the step options dialog, apart from its window: the tag names a robot's lines
// offer to jump to, and what OK makes of the fields (the failure policy and the click target's
// time-out, or the reason it refuses). Pure functions; thread-safe.
#pragma once

#include <string>
#include <vector>

#include "robot/action_line.h"
#include "robot/failure_policy.h"

// The names of the TAG lines among `lines`, in their order, each once (letter case aside, as
// jumps find them).
std::vector<std::string> TagNames(const std::vector<ActionLine>& lines);

// The position of `name` in `tags` (letter case aside); -1 when it is not there, as a combo box
// selects nothing.
int TagIndex(const std::vector<std::string>& tags, const std::string& name);

// The dialog's fields at OK, numbers as typed.
struct StepOptionsFields {
  FailureAction m_action = FailureAction::kStop;  // the radio button checked
  std::string m_retries;
  std::string m_retryGap;
  std::string m_tag;  // the tag list's selected entry; "" for none
  std::string m_targetTimeout;
};

// What OK does: keep the values, or refuse with a message (the tag list then gets the focus)
// and leave the dialog open.
struct StepOptionsAnswer {
  bool m_accepted = false;
  std::string m_message;
  FailurePolicy m_policy;
  int m_targetTimeoutSeconds = 0;
};

// Numbers are taken into the robot file's ranges (an emptied field gives the least); "Go to tag"
// needs one of `tags` chosen. The retry figures are kept whatever is chosen, the tag only with
// "Go to tag".
StepOptionsAnswer ReadStepOptions(const StepOptionsFields& fields,
                                  const std::vector<std::string>& tags);

extern const char kNoTagChosenMessage[];
