// The runner's view of the program's ScriptEngine.
#include "runner/script_engine_run.h"

#include <optional>
#include <utility>

#include "builtins/click_target_run.h"
#include "builtins/robot_images.h"

// Keeps references to the engine and its store and takes ownership of the desktop; a null desktop
// turns the recorded-window check off.
ScriptEngineRun::ScriptEngineRun(ScriptEngine& engine, ScriptSource& source,
                                 ShowMessageFunction showMessage,
                                 std::unique_ptr<RecWinDesktop> recWinDesktop)
    : m_engine(engine),
      m_source(source),
      m_showMessage(std::move(showMessage)),
      m_recWinDesktop(std::move(recWinDesktop)) {}

bool ScriptEngineRun::Prepare(const std::string& scriptPath) {
  m_stopRequested = false;  // Prepare clears the engine's stop flag too
  // The engine's Prepare answers 0 on success.
  return m_engine.Prepare(scriptPath) == 0;
}

bool ScriptEngineRun::Execute() {
  // Cleared before each pass, so a window missed in an earlier pass cannot fail this one;
  // CheckRecordedWindow sets it during Execute.
  m_windowMissing = false;
  m_engine.Execute(1, true);
  // A pass succeeds only when the engine reported no error and no recorded window was missed.
  return !m_engine.ErrorReported() && !m_windowMissing;
}

void ScriptEngineRun::ClearScriptArguments() {
  // No arguments: $CMDLINE holds just its count, 0.
  Variant arguments;
  arguments.CreateArray({1});
  arguments.Element({0})->SetInt(0);
  // Assigned globally so the script sees the count wherever it reads $CMDLINE.
  m_engine.Variables().Assign("CMDLINE", arguments, VariableTable::Mode::kGlobal);
}

void ScriptEngineRun::SetRobotImages(std::vector<RobotImage> images) {
  m_engine.Services().Get<RobotImages>().Set(std::move(images));
}

void ScriptEngineRun::SetFailurePolicy(const FailurePolicy& policy,
                                       std::function<void(const HandledFailure&)> recorder) {
  // The handler is detached before the old policy is destroyed, so the engine never holds a
  // pointer to a freed policy; each call replaces the previous policy.
  m_engine.SetStepFailureHandler(nullptr);
  m_failurePolicy.reset();
  // Stopping is what the engine does by itself.
  if (policy.m_action == FailureAction::kStop) return;
  // The policy pauses and jumps through this engine, and its lambdas capture this, which is safe
  // because the adapter owns the policy.
  m_failurePolicy = std::make_unique<StepFailurePolicy>(
      policy, [this](int ms) { return m_engine.PauseBetweenLines(ms); },
      [this](const std::string& target) { return m_engine.GotoLine(target); }, std::move(recorder));
  m_engine.SetStepFailureHandler(m_failurePolicy.get());
}

void ScriptEngineRun::StartClickTargets(int timeoutSeconds) {
  m_engine.Services().Get<ClickTargetRun>().Start(timeoutSeconds);
}

void ScriptEngineRun::SetRecWinSwitches(bool useRecWin, bool useSimilarWin) {
  // With RecWin off, or no desktop to search, the gate is removed and every line runs unchecked.
  if (!useRecWin || !m_recWinDesktop) {
    m_engine.SetLineGate(nullptr);
    return;
  }
  m_engine.SetLineGate(
      [this, useSimilarWin](int& line) { return CheckRecordedWindow(line, useSimilarWin); });
}

bool ScriptEngineRun::CheckRecordedWindow(int& line, bool useSimilarWin) {
  using Kind = RecWinCheckResult::Kind;
  // The first check runs with retried false; each kRetry decision loops back for another check
  // after the policy's pause.
  for (bool retried = false;; retried = true) {
    const RecWinCheckResult result = RecWinCheck(m_source, line, useSimilarWin, *m_recWinDesktop);
    if (result.m_kind == Kind::kRun) {
      // A window found after retries lets the policy record the failure with its count, "retried 2
      // times".
      if (retried) m_failurePolicy->OnRetrySucceeded(line);
      NoteRecordedWindow(line);
      return true;
    }
    // A stop during the search is no failure of the pass; a window not found is, and so is a
    // line that names a window entry the robot does not have.
    if (result.m_kind == Kind::kEnd) {
      // Execute then counts the pass as failed unless a stop caused the end.
      m_windowMissing = !m_stopRequested;
      return false;
    }
    const StepDecision decision = DecideWindowNotFound(line, result);
    switch (decision.m_kind) {
      case StepDecision::Kind::kReport:
        m_windowMissing = true;
        // The policy's note, such as a missing TAG, follows the not-found text after a blank line.
        m_recWinDesktop->ShowNotFound(
            decision.m_note.empty() ? result.m_text : result.m_text + "\n\n" + decision.m_note,
            result.m_step);
        return false;
      case StepDecision::Kind::kRetry:
        // A stop or quit during retries ends the pass without marking the window missing.
        if (m_stopRequested || m_engine.QuitReceived()) return false;
        break;
      case StepDecision::Kind::kGoOn:
        // The policy moved the line to the skip target or the TAG's line; returning true runs that
        // line instead.
        line = decision.m_line;
        return true;
    }
  }
}

void ScriptEngineRun::NoteRecordedWindow(int line) {
  // Lines without an annotation leave the last found window in place, so clicks keep searching it.
  if (const std::optional<int> position = m_source.WindowOf(line)) {
    m_engine.Services().Get<ClickTargetRun>().SetRecWinWindow(
        reinterpret_cast<WindowRef>(m_source.RecWinEntries()[*position].m_window));
  }
}

StepDecision ScriptEngineRun::DecideWindowNotFound(int line, const RecWinCheckResult& result) {
  // Lines inside the robot's functions keep the error, as engine errors there do.
  if (!m_failurePolicy || !m_engine.AtTopLevel()) return {};
  return m_failurePolicy->OnStepFailed(
      {line, result.m_step, m_engine.LineAfterSkipping(line), result.m_text});
}

void ScriptEngineRun::RequestStop() {
  // The flag is set before the engine's stop, so a check in progress sees it and ends without
  // counting a missing window.
  m_stopRequested = true;
  m_engine.Stop();
}

void ScriptEngineRun::ShowMessage(const std::string& text) {
  // Without a message function the text is dropped.
  if (m_showMessage) m_showMessage(text);
}
