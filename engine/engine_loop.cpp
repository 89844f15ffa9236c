// The execution loop: levels, waiting, script hotkeys, Adlib, stopping and quitting.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>

#include "engine/script_engine.h"

namespace {

// The native stack that nesting takes, measured on the 32-bit program and rounded up: a function
// level took 785 bytes with its call, and a nested evaluation 1,072 at its costliest (a built-in
// call or subscript inside another on the token reader's path; 112 and 434 compiled).
constexpr int64_t kLevelStackBytes = 1024;
constexpr int64_t kEvalStackBytes = 1152;
// The share of the program's 32 MiB stack that nesting may take: 384 levels with some 27 nested
// calls in each, or 2048 in one. The rest is for the 64-bit build's larger frames, the built-ins
// and the system calls they make.
constexpr int64_t kNestingStackShare = 12 * 1024 * 1024;

int64_t NestingStackBytes(int levels, int evaluations) {
  return levels * kLevelStackBytes + evaluations * kEvalStackBytes;
}

}  // namespace

int ScriptEngine::Execute(int firstLine, bool topLevel) {
  if (!topLevel) return RunNestedLevel(firstLine);
  if (m_quit) return 0;
  m_state = ExecutionState::kRunning;
  ResetNesting();
  m_heldFailure.reset();
  m_retriedLine = 0;
  m_ifStack.clear();
  m_loopStack.clear();
  m_selectStack.clear();
  m_lineCache.FreeRetired();
  // Out of memory, or a failure a port threw, deep inside a run: unwind everything and end the
  // run with a message that says which.
  try {
    RunLevel(firstLine);
  } catch (const std::bad_alloc&) {
    AbandonRun();
    ReportError(kMessageOutOfMemory, kNoColumn);
  } catch (const std::exception& failure) {
    AbandonRun();
    ReportErrorWithText(kMessageInternalError, failure.what());
  } catch (...) {
    AbandonRun();
    ReportError(kMessageInternalError, kNoColumn);
  }
  FinishTopLevel();
  return 0;
}

void ScriptEngine::AbandonRun() {
  while (m_variables.InFunction()) m_variables.PopScope();
  ResetNesting();
}

void ScriptEngine::ResetNesting() {
  m_depth = 0;
  m_evalDepth = 0;
  m_levelEvalBase = 0;
  SetEvalLimit();
}

// A quit or an error can end a run while a long wait is still pending (a hotkey function runs
// during it), so the timer is stopped here as well as at the last line.
void ScriptEngine::FinishTopLevel() {
  m_scheduler.StopLongWait();
  for (auto& entry : m_runEndHandlers) entry.second();
}

int ScriptEngine::RunNestedLevel(int firstLine) {
  if (m_depth >= kMaxNesting || NestingStackBytes(m_depth + 1, m_evalDepth) > kNestingStackShare) {
    return ReportError(kMessageRecursionLimit, kNoColumn);
  }
  ++m_depth;
  const int callerEvalBase = m_levelEvalBase;
  m_levelEvalBase = m_evalDepth;
  SetEvalLimit();
  RunLevel(firstLine);
  m_levelEvalBase = callerEvalBase;
  --m_depth;
  SetEvalLimit();
  return 0;
}

void ScriptEngine::SetEvalLimit() {
  using operators::kMaxEvalDepth;
  const int64_t stackLeft = kNestingStackShare - NestingStackBytes(m_depth, 0);
  m_evalLimit = static_cast<int>(
      std::min<int64_t>(m_levelEvalBase + kMaxEvalDepth, stackLeft / kEvalStackBytes));
}

int ScriptEngine::RefuseEvaluation() {
  const bool levelFull = m_evalDepth - m_levelEvalBase >= operators::kMaxEvalDepth;
  return ReportError(levelFull ? kMessageExpressionTooDeep : kMessageRecursionLimit, kNoColumn);
}

void ScriptEngine::RunLevel(int firstLine) {
  m_levelReturn = false;
  RegisterTags();
  int nextLine = firstLine;
  CheckBeforeNextLine();
  for (;;) {
    if (m_quietLines > 0) {
      --m_quietLines;
      RunLine(nextLine);
      continue;
    }
    const LineTurn turn = BetweenLines(nextLine);
    if (turn == LineTurn::kLeave) break;
    if (turn == LineTurn::kRun) RunLine(nextLine);
    if (turn == LineTurn::kRunAsStep) RunStep(nextLine);
  }
  m_levelReturn = false;
  // The level that called this one looks at the run's state before its next line.
  CheckBeforeNextLine();
}

ScriptEngine::LineTurn ScriptEngine::BetweenLines(int& nextLine) {
  if (m_quit || m_levelReturn) return LineTurn::kLeave;
  PumpMessages();
  if (m_state == ExecutionState::kEnded) return LineTurn::kLeave;
  if (WaitStep()) return LineTurn::kAgain;
  if (m_lineGate) {
    const int asked = nextLine;
    if (!m_lineGate(nextLine)) {
      // A refusal ends the whole run, not just a function or wait level that happened to ask.
      EndRun();
      return LineTurn::kLeave;
    }
    if (nextLine != asked) {
      LeaveLoopOf(asked);
      return LineTurn::kAgain;
    }
  }
  if (m_depth == 0 && m_stepFailureHandler) return LineTurn::kRunAsStep;
  m_quietLines = QuietLinesAhead();
  return LineTurn::kRun;
}

// Quiet lines are those that run nothing but the script's own statements (no built-in, macro or
// user function): they cannot change what BetweenLines looks at, except the message pump's due
// time, which is why the count adapts to keep messages taken about as often as before.
int ScriptEngine::QuietLinesAhead() {
  constexpr int kMaxQuietLines = 64;
  // A step failure handler is asked about top-level lines only (BetweenLines), and a function's
  // level looks between lines again when it ends, so it does not hold back a function's lines.
  if (m_stop || m_state != ExecutionState::kRunning || !m_scheduler.Idle() || m_lineGate) return 0;
  // Only lines that all ran say how long a batch takes; the clock is not read after a call or a
  // built-in cut the batch short, which in a script of many small functions is after every line.
  if (m_quietLines == kQuietLinesCut) return m_quietBudget;
  const uint32_t now = m_host.TickMs();
  m_quietBudget = now == m_lastQuietTick ? std::min(m_quietBudget * 2, kMaxQuietLines)
                                         : std::max(m_quietBudget / 2, 1);
  m_lastQuietTick = now;
  return m_quietBudget;
}

void ScriptEngine::PumpMessages() {
  if (m_scheduler.PumpMessages()) {
    m_quit = true;
    m_state = ExecutionState::kEnded;
  }
}

bool ScriptEngine::PauseBetweenLines(int ms) {
  const uint32_t start = m_host.TickMs();
  for (;;) {
    PumpMessages();
    if (m_stop || m_quit) return false;
    if (m_host.TickMs() - start >= static_cast<uint32_t>(ms < 0 ? 0 : ms)) return true;
    m_host.SleepMs(ScriptScheduler::kPollMs);
  }
}

void ScriptEngine::RunLine(int& nextLine) {
  const int line = nextLine;
  m_currentLine = line;
  nextLine = line + 1;
  // Most lines ran before.
  const LineSlot* compiled = m_stop ? nullptr : m_lineCache.Compiled(line);
  if (compiled) {
    const LineSlot& slot = *compiled;
    RunCompiled(slot.m_line, *slot.m_tokens, nextLine);
    return;
  }
  RunLineFirstTime(line, nextLine);
}

void ScriptEngine::RunLineFirstTime(int line, int& nextLine) {
  if (line < 1 || line > LineCount() || m_stop) {
    EndRun();
    return;
  }
  std::unique_ptr<LineSlot> transient;
  const LineSlot* slot = CompiledOf(line, transient);
  if (slot) RunCompiled(slot->m_line, *slot->m_tokens, nextLine);
}

void ScriptEngine::EndRun() {
  m_scheduler.StopLongWait();
  m_state = ExecutionState::kEnded;
  CheckBeforeNextLine();
}

bool ScriptEngine::WaitStep() {
  if (m_stop || (m_state == ExecutionState::kRunning && m_scheduler.Idle())) return false;
  if (HotkeyStep()) return true;
  if (m_scheduler.LongWaitPending()) {
    m_host.SleepMs(ScriptScheduler::kPollMs);
    return true;
  }
  if (AdlibStep()) return true;
  if (m_state == ExecutionState::kRunning) return false;
  return PollWait();
}

bool ScriptEngine::PollWait() {
  switch (m_scheduler.PollWait()) {
    case WaitPoll::kPending:
      break;
    case WaitPoll::kDone:
      ReturnFromLevel();
      m_state = ExecutionState::kRunning;
      break;
    case WaitPoll::kFailed:
      m_state = ExecutionState::kEnded;
      break;
  }
  return true;
}

int ScriptEngine::Pause(int ms) {
  if (ms <= 0) return 0;
  WaitRequest request;
  request.m_timeoutMs = static_cast<uint32_t>(ms);
  Variant ignored;
  return Wait(request, ignored);
}

int ScriptEngine::Wait(const WaitRequest& request, Variant& result) {
  m_scheduler.BeginWait(request, result);
  m_state = request.m_state;
  int status = Execute(0, false);
  result = m_scheduler.CurrentWait().m_result;
  return status;
}

// A wait in progress is kept by the handler that interrupted it (InvokeHandler): lines, and so
// the calls they make, run only while no wait of their own level is pending.
int ScriptEngine::InvokeFunction(const UserFunction& function, size_t firstArgument,
                                 size_t argumentCount, int initialResult, Variant& result) {
  m_returnValue.SetInt(initialResult);
  m_variables.PushScope();
  for (size_t i = 0; i < argumentCount; ++i) {
    m_variables.AddReference(function.m_params[i].m_symbol, std::move(m_bound[firstArgument + i]));
  }
  int savedLine = m_currentLine;
  size_t ifDepth = m_ifStack.size(), loopDepth = m_loopStack.size(),
         selectDepth = m_selectStack.size();
  int status = RunNestedLevel(function.m_funcLine + 1);
  CutBlocks(ifDepth, loopDepth, selectDepth);
  m_currentLine = savedLine;
  m_variables.PopScope();
  result = std::move(m_returnValue);
  return status != 0 || m_state == ExecutionState::kEnded ? 1 : 0;
}

// Runs a hotkey or Adlib function in the running state; a wait in progress resumes afterwards.
void ScriptEngine::InvokeHandler(const std::string& name) {
  auto it = m_functions.find(name);
  if (it == m_functions.end()) return;
  ExecutionState savedState = m_state;
  Variant savedReturn = m_returnValue;
  ActiveWait savedWait = std::move(m_scheduler.CurrentWait());
  int savedError = m_errorCode;
  m_state = ExecutionState::kRunning;
  Variant ignored;
  InvokeFunction(it->second, 0, 0, 0, ignored);
  m_scheduler.CurrentWait() = std::move(savedWait);
  m_errorCode = savedError;
  m_returnValue = std::move(savedReturn);
  if (m_state != ExecutionState::kEnded) m_state = savedState;
}

bool ScriptEngine::HotkeyStep() {
  if (!m_scheduler.HotkeyPressed()) return false;
  if (const std::string* handler = m_scheduler.TakeHotkeyPress()) {
    std::string function = *handler;
    InvokeHandler(function);
  }
  return true;
}

bool ScriptEngine::AdlibStep() {
  const std::string* due = m_scheduler.StartDueAdlib();
  if (!due) return false;
  std::string function = *due;
  InvokeHandler(function);
  m_scheduler.AdlibFinished();
  return m_state == ExecutionState::kEnded;
}
