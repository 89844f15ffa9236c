// The runner's view of the program's ScriptEngine.
#include "runner/script_engine_run.h"

#include <optional>
#include <utility>

#include "builtins/click_target_run.h"
#include "builtins/robot_images.h"

ScriptEngineRun::ScriptEngineRun(ScriptEngine& engine, ScriptSource& source,
                                 ShowMessageFunction showMessage,
                                 std::unique_ptr<RecWinDesktop> recWinDesktop)
    : m_engine(engine),
      m_source(source),
      m_showMessage(std::move(showMessage)),
      m_recWinDesktop(std::move(recWinDesktop)) {}

bool ScriptEngineRun::Prepare(const std::string& scriptPath) {
  m_stopRequested = false;  // Prepare clears the engine's stop flag too
  return m_engine.Prepare(scriptPath) == 0;
}

bool ScriptEngineRun::Execute() {
  m_windowMissing = false;
  m_engine.Execute(1, true);
  return !m_engine.ErrorReported() && !m_windowMissing;
}

void ScriptEngineRun::ClearScriptArguments() {
  // No arguments: $CMDLINE holds just its count, 0.
  Variant arguments;
  arguments.CreateArray({1});
  arguments.Element({0})->SetInt(0);
  m_engine.Variables().Assign("CMDLINE", arguments, VariableTable::Mode::kGlobal);
}

void ScriptEngineRun::SetRobotImages(std::vector<RobotImage> images) {
  m_engine.Services().Get<RobotImages>().Set(std::move(images));
}

void ScriptEngineRun::StartClickTargets(int timeoutSeconds) {
  m_engine.Services().Get<ClickTargetRun>().Start(timeoutSeconds);
}

void ScriptEngineRun::SetRecWinSwitches(bool useRecWin, bool useSimilarWin) {
  if (!useRecWin || !m_recWinDesktop) {
    m_engine.SetLineGate(nullptr);
    return;
  }
  m_engine.SetLineGate([this, useSimilarWin](int line) {
    if (RecWinCheck(m_source, line, useSimilarWin, *m_recWinDesktop)) {
      if (const std::optional<int> position = m_source.WindowOf(line)) {
        m_engine.Services().Get<ClickTargetRun>().SetRecWinWindow(
            reinterpret_cast<WindowRef>(m_source.RecWinEntries()[*position].m_window));
      }
      return true;
    }
    // A stop during the search is no failure of the pass; a window not found is.
    m_windowMissing = !m_stopRequested;
    return false;
  });
}

void ScriptEngineRun::RequestStop() {
  m_stopRequested = true;
  m_engine.Stop();
}

void ScriptEngineRun::ShowMessage(const std::string& text) {
  if (m_showMessage) m_showMessage(text);
}
