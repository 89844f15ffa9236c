// StepFailurePolicy: a robot's failure policy applied to the failed steps of one run. It answers
// the engine (and the recorded-window check) when a step fails: stop with the error as always,
// retry the step after a pause up to the policy's count, skip it, or go on at the policy's tag;
// it tells its recorder about every failure it dealt with, a retry that succeeded included.
// Created per run by the runner's engine adapter; the functions it is given must outlive it.
// Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/step_failure.h"
#include "robot/failure_policy.h"
#include "runner/run_record.h"

class StepFailurePolicy : public StepFailureHandler {
 public:
  // Waits `ms` while the program stays responsive; false when the run was stopped meanwhile.
  using Pause = std::function<bool(int ms)>;
  // The line a "GOTO" to `target` ("$name") goes on at; 0 when the script has no such tag.
  using FindGotoLine = std::function<int(const std::string& target)>;
  using Recorder = std::function<void(const HandledFailure&)>;

  StepFailurePolicy(FailurePolicy policy, Pause pause, FindGotoLine findGotoLine,
                    Recorder recorder);

  StepDecision OnStepFailed(const StepFailure& failure) override;
  void OnRetrySucceeded(int line) override;

 private:
  StepDecision Retry(const StepFailure& failure);
  StepDecision GoToTag(const StepFailure& failure);
  void Record(const StepFailure& failure, const std::string& action) const;

  FailurePolicy m_policy;
  Pause m_pause;
  FindGotoLine m_findGotoLine;
  Recorder m_recorder;
  // The step being retried: its line, the retries so far and its last failure.
  int m_retriedLine = 0;
  int m_retries = 0;
  StepFailure m_lastFailure;
};
