// Run and process built-ins: RUN, RUNWAIT, RUNASSET, PROCESSEXISTS, PROCESSCLOSE, PROCESSWAIT,
// PROCESSWAITCLOSE, PROCESSSETPRIORITY.
#include "builtins/process.h"

#include <cctype>
#include <memory>
#include <vector>

#include "builtins/condition_wait.h"
#include "builtins/file_names.h"
#include "builtins/process_services.h"
#include "engine/script_engine.h"
#include "base/text_util.h"

namespace {

using builtins::PriorityClass;
using builtins::ProcessEntry;
using builtins::ProcessSystem;
using builtins::RunAsCredentials;
using builtins::StartOutcome;
using builtins::StartRequest;

constexpr size_t kMaxCredentialLength = 256;

// The engine's run-as credentials, active from RUNASSET with credentials until RUNASSET alone.
struct RunAsState {
  bool m_active = false;
  RunAsCredentials m_credentials;
  static std::unique_ptr<RunAsState> CreateDefault() { return std::make_unique<RunAsState>(); }
};

ProcessSystem& Processes(ScriptEngine& engine) { return engine.Services().Get<ProcessSystem>(); }

// A process named by its id: all decimal digits and not 0.
bool ParseProcessId(const std::string& name, uint32_t& id) {
  if (name.empty() || name.size() > 10) return false;
  uint64_t value = 0;
  for (char c : name) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  id = static_cast<uint32_t>(value);
  return value != 0 && value <= UINT32_MAX;
}

enum class Lookup { kFound, kMissing, kNoList };

// The first process whose executable file name (any case) or id matches `name`.
Lookup FindProcess(ScriptEngine& engine, const std::string& name, uint32_t& id) {
  std::vector<ProcessEntry> processes;
  if (!Processes(engine).List(processes)) return Lookup::kNoList;
  uint32_t wantedId = 0;
  bool byId = ParseProcessId(name, wantedId);
  for (const ProcessEntry& process : processes) {
    if ((byId && process.m_id == wantedId) ||
        EqualsNoCase(builtins::NameOfPath(process.m_exeName), name)) {
      id = process.m_id;
      return Lookup::kFound;
    }
  }
  return Lookup::kMissing;
}

int ReportNoList(ScriptEngine& engine) {
  return engine.ReportError(kMessageNoProcessList, ScriptEngine::kNoColumn);
}

// PROCESSWAIT and PROCESSWAITCLOSE: 1 once the process exists (or is gone), 0 when the limit in
// seconds passes first.
int WaitForProcess(ScriptEngine& engine, const ArgList& args, Variant& result, bool toExist) {
  std::string name = ArgText(args, 0);
  bool reported = false;
  ExecutionState state =
      toExist ? ExecutionState::kWaitProcessExists : ExecutionState::kWaitProcessClose;
  int status = builtins::WaitForCondition(
      engine, state, ArgDouble(args, 1),
      [&] {
        uint32_t id = 0;
        Lookup lookup = FindProcess(engine, name, id);
        if (lookup == Lookup::kNoList) {
          reported = true;
          ReportNoList(engine);
          return WaitPoll::kFailed;
        }
        return (lookup == Lookup::kFound) == toExist ? WaitPoll::kDone : WaitPoll::kPending;
      },
      result);
  return reported ? 1 : status;
}

// RUN and RUNWAIT: the outcome of starting the program as the arguments ask; reports the engine
// messages itself and returns 1 when it did.
int StartProgram(ScriptEngine& engine, const ArgList& args, Variant& result, bool keep,
                 StartOutcome& outcome) {
  RunAsState& runAs = engine.Services().Get<RunAsState>();
  StartRequest request;
  request.m_commandLine = ArgText(args, 0);
  request.m_folder = ArgText(args, 1);
  request.m_showFlag = ArgInt(args, 2, 1);
  request.m_credentials = runAs.m_active ? &runAs.m_credentials : nullptr;
  outcome = Processes(engine).Start(request, keep);
  if (outcome.m_started) return 0;
  if (engine.Options().m_runErrorsFatal != 0)
    return engine.ReportErrorWithText(kMessageCannotRun, outcome.m_errorText);
  engine.SetErrorCode(1);
  result.SetInt(0);
  return 0;
}

}  // namespace

namespace builtins {

int Run(ScriptEngine& engine, const ArgList& args, Variant& result) {
  StartOutcome outcome;
  int status = StartProgram(engine, args, result, false, outcome);
  if (status == 0 && outcome.m_started) SetUnsigned(result, outcome.m_processId);
  return status;
}

// Waits for the process itself to end, not for its exit code to stop reading "still active": a
// program may exit with that very code. The result is the exit code, with no window wait delay.
int RunWait(ScriptEngine& engine, const ArgList& args, Variant& result) {
  StartOutcome outcome;
  int status = StartProgram(engine, args, result, true, outcome);
  if (status != 0 || !outcome.m_started || !outcome.m_program) return status;
  StartedProgram* program = outcome.m_program.get();
  WaitRequest request;
  request.m_state = ExecutionState::kWaitProgram;
  request.m_poll = [program](Variant& exitCode) {
    uint32_t code = 0;
    if (!program->Ended(code)) return WaitPoll::kPending;
    SetUnsigned(exitCode, code);
    return WaitPoll::kDone;
  };
  return engine.Wait(request, result);
}

int RunAsSet(ScriptEngine& engine, const ArgList& args, Variant& result) {
  RunAsState& runAs = engine.Services().Get<RunAsState>();
  if (args.Size() == 0) {
    runAs.m_active = false;
    return 0;
  }
  if (args.Size() < 3) return engine.ReportError(kMessageParameterCount, ScriptEngine::kNoColumn);
  runAs.m_credentials.m_user = ArgText(args, 0).substr(0, kMaxCredentialLength);
  runAs.m_credentials.m_domain = ArgText(args, 1).substr(0, kMaxCredentialLength);
  runAs.m_credentials.m_password = ArgText(args, 2).substr(0, kMaxCredentialLength);
  int option = ArgInt(args, 3, 1);
  runAs.m_credentials.m_logonOption = option == 0 || option == 2 ? option : 1;
  runAs.m_active = true;
  result.SetInt(1);
  return 0;
}

int ProcessExists(ScriptEngine& engine, const ArgList& args, Variant& result) {
  uint32_t id = 0;
  Lookup lookup = FindProcess(engine, ArgText(args, 0), id);
  if (lookup == Lookup::kNoList) return ReportNoList(engine);
  SetUnsigned(result, lookup == Lookup::kFound ? id : 0);
  return 0;
}

int ProcessClose(ScriptEngine& engine, const ArgList& args, Variant& result) {
  uint32_t id = 0;
  Lookup lookup = FindProcess(engine, ArgText(args, 0), id);
  if (lookup == Lookup::kNoList) return ReportNoList(engine);
  result.SetInt(lookup == Lookup::kFound && Processes(engine).Terminate(id) ? 1 : 0);
  return 0;
}

int ProcessWait(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return WaitForProcess(engine, args, result, true);
}

int ProcessWaitClose(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return WaitForProcess(engine, args, result, false);
}

int ProcessSetPriority(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetInt(0);
  engine.SetErrorCode(1);
  int priority = ArgInt(args, 1);
  if (priority < 0 || priority > static_cast<int>(PriorityClass::kRealtime)) return 0;
  uint32_t id = 0;
  Lookup lookup = FindProcess(engine, ArgText(args, 0), id);
  if (lookup == Lookup::kNoList) return ReportNoList(engine);
  if (lookup == Lookup::kFound &&
      Processes(engine).SetPriority(id, static_cast<PriorityClass>(priority))) {
    result.SetInt(1);
    engine.SetErrorCode(0);
  }
  return 0;
}

}  // namespace builtins
