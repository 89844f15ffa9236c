// The script's top-level lines under a step failure handler: which failures it is asked about,
// and how the run follows its answer.
#include <utility>

#include "engine/script_engine.h"

namespace {

// Up for as long as it lives, down however the scope is left (an exception included).
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
  ~RaisedFlag() { m_flag = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& m_flag;
};

}  // namespace

// Where the handler is asked: a failure raised while a line of the script's top level runs (its
// statement and the built-ins it calls, in the script's loops and If blocks too), as long as no
// user function is running (one the line calls, a hotkey's or Adlib's) and the run is not being
// stopped. Everything else is reported as always. The manual says the same in the user's words.
bool ScriptEngine::HoldFailure(Message message, int column, const std::string* text) {
  if (!m_stepInProgress || m_depth != 0 || m_stop || m_quit) return false;
  // A second error while the line unwinds adds nothing to the first.
  if (!m_heldFailure) {
    m_heldFailure = HeldFailure{message, m_currentLine, column,
                                text ? std::optional<std::string>(*text) : std::nullopt};
  }
  m_state = ExecutionState::kEnded;
  CheckBeforeNextLine();
  return true;
}

void ScriptEngine::RunStep(int& nextLine) {
  const int line = nextLine;
  {
    RaisedFlag step(m_stepInProgress);
    RunLine(nextLine);
  }
  const int retried = std::exchange(m_retriedLine, 0);
  if (!m_heldFailure) {
    if (retried == line && !m_stop && !m_quit) m_stepFailureHandler->OnRetrySucceeded(line);
    return;
  }
  const HeldFailure failure = std::move(*m_heldFailure);
  m_heldFailure.reset();
  std::string message = MessageText(failure.m_message);
  if (failure.m_text) message += "\n\n" + *failure.m_text;
  const StepDecision decision = m_stepFailureHandler->OnStepFailed(
      {line, m_lines.SourceLineOf(failure.m_line), LineAfterSkipping(line), message});
  FollowDecision(decision, failure, line, nextLine);
}

// A failed line opened no block (every block is entered once its line has run without fault), so
// running it again needs nothing undone; going on elsewhere ends only a loop it would have closed
// or gone round again.
void ScriptEngine::FollowDecision(const StepDecision& decision, const HeldFailure& failure,
                                  int line, int& nextLine) {
  switch (decision.m_kind) {
    case StepDecision::Kind::kReport: {
      EndByReport();
      m_currentLine = failure.m_line;
      if (!failure.m_text) {
        m_errorReport.Show(failure.m_message, failure.m_line, failure.m_column, decision.m_note);
        return;
      }
      const std::string& text = *failure.m_text;
      m_errorReport.ShowWithText(failure.m_message, failure.m_line,
                                 decision.m_note.empty() ? text : text + "\n\n" + decision.m_note);
      return;
    }
    case StepDecision::Kind::kRetry:
      m_retriedLine = line;
      nextLine = line;
      break;
    case StepDecision::Kind::kGoOn:
      LeaveLoopOf(line);
      nextLine = decision.m_line;
      break;
  }
  m_state = ExecutionState::kRunning;
}

void ScriptEngine::LeaveLoopOf(int line) {
  if (m_loopStack.empty()) return;
  const BlockRecord& top = m_loopStack.back();
  if (top.m_level == m_depth && (top.m_opening == line || top.m_closing == line))
    m_loopStack.pop_back();
}

int ScriptEngine::LineAfterSkipping(int line) const {
  const int closing = m_blockMap.ClosingOf(line);
  return closing != 0 ? closing + 1 : line + 1;
}

int ScriptEngine::GotoLine(const std::string& target) const {
  auto it = m_tags.find(target);
  return it == m_tags.end() ? 0 : it->second + 1;
}
