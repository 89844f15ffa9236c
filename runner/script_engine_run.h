// The runner's view of the program's ScriptEngine: prepares and executes it, carries the stop
// request, the RecWin switches (the engine asks the recorded-window check before each line while
// RecWin is on, and recorded clicks search the window it found last) and the robot's failure
// policy (which both the engine and the check ask when a step fails), and shows robot-file
// problems through the program's message function. Borrows the engine and its script store, which
// must outlive it; owns the recorded-window desktop it is given. User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/script_engine.h"
#include "runner/rec_win_check.h"
#include "runner/run_engine.h"
#include "runner/step_failure_policy.h"

class ScriptEngineRun : public RunEngine {
 public:
  using ShowMessageFunction = std::function<void(const std::string& text)>;

  // Without a desktop (native runs) recorded windows are not looked for: every line runs.
  ScriptEngineRun(ScriptEngine& engine, ScriptSource& source, ShowMessageFunction showMessage,
                  std::unique_ptr<RecWinDesktop> recWinDesktop = nullptr);
  // The engine may outlive the adapter: it keeps no pointer to the adapter's failure policy.
  ~ScriptEngineRun() override { m_engine.SetStepFailureHandler(nullptr); }

  bool Prepare(const std::string& scriptPath) override;
  bool Execute() override;
  void ClearScriptArguments() override;
  void SetRecWinSwitches(bool useRecWin, bool useSimilarWin) override;
  void SetRobotImages(std::vector<RobotImage> images) override;
  void SetFailurePolicy(const FailurePolicy& policy,
                        std::function<void(const HandledFailure&)> recorder) override;
  void StartClickTargets(int timeoutSeconds) override;
  void RequestStop() override;
  bool StopRequested() const override { return m_stopRequested; }
  bool QuitReceived() const override { return m_engine.QuitReceived(); }
  void ShowMessage(const std::string& text) override;

 private:
  ScriptEngine& m_engine;
  ScriptSource& m_source;
  // The recorded-window check before `line`; a window not found is a failure of the step, which
  // the failure policy may deal with by moving `line` elsewhere.
  bool CheckRecordedWindow(int& line, bool useSimilarWin);
  StepDecision DecideWindowNotFound(int line, const RecWinCheckResult& result);
  // Recorded clicks after `line` search the window the check found for it, when it names one.
  void NoteRecordedWindow(int line);

  ShowMessageFunction m_showMessage;
  std::unique_ptr<RecWinDesktop> m_recWinDesktop;
  std::unique_ptr<StepFailurePolicy> m_failurePolicy;  // none for the stop policy
  bool m_stopRequested = false;
  bool m_windowMissing = false;  // the pass ended because a recorded window was not found
};
