// StepFailureHandler: what the engine asks, before any error box, when one of the script's own
// top-level lines fails, and the answer it follows: report the error as always, run the line
// again, or go on at another line. The runner implements it with the robot's failure policy; the
// engine borrows it and calls it on its own thread, from inside the run.
#pragma once

#include <string>

struct StepFailure {
  int m_line = 0;      // the failed line, as the store numbers it
  int m_step = 0;      // the line number its error box would show (comments counted)
  int m_skipLine = 0;  // where the run goes on without it: past the block it opens, else the next
  std::string m_message;  // what its error box would say after "Error: "
};

struct StepDecision {
  enum class Kind { kReport, kRetry, kGoOn };
  Kind m_kind = Kind::kReport;
  int m_line = 0;      // kGoOn: the line the run goes on at
  std::string m_note;  // kReport: said in the box below the error; empty for the box as always
};

class StepFailureHandler {
 public:
  virtual ~StepFailureHandler() = default;
  // A top-level line failed; the handler may pause (taking messages) before it answers.
  virtual StepDecision OnStepFailed(const StepFailure& failure) = 0;
  // The line the last kRetry ran again ran to its end this time.
  virtual void OnRetrySucceeded(int line) = 0;
};
