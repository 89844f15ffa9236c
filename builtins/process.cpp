// Run and process built-ins: RUN, RUNWAIT, RUNASSET, PROCESSEXISTS, PROCESSCLOSE, PROCESSWAIT,
// PROCESSWAITCLOSE, PROCESSSETPRIORITY.
#include "builtins/process.h"

#include <cctype>
#include <memory>
#include <vector>

#include "builtins/condition_wait.h"
#include "builtins/file_names.h"
#include "builtins/process_services.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

using builtins::PriorityClass;
using builtins::ProcessEntry;
using builtins::ProcessSystem;
using builtins::RunAsCredentials;
using builtins::StartOutcome;
using builtins::StartRequest;

// Each RUNASSET credential text is cut to this many characters before it is stored.
constexpr size_t kMaxCredentialLength = 256;

// The engine's run-as credentials, active from RUNASSET with credentials until RUNASSET alone.
struct RunAsState {
  // When false, StartProgram passes no credentials, even though the last stored ones remain in
  // m_credentials.
  bool m_active = false;
  RunAsCredentials m_credentials;
  static std::unique_ptr<RunAsState> CreateDefault() { return std::make_unique<RunAsState>(); }
};

ProcessSystem& Processes(BuiltinContext& context) {
  return context.Services().Get<ProcessSystem>();
}

// A process named by its id: all decimal digits and not 0.
bool ParseProcessId(const std::string& name, uint32_t& id) {
  // Ten digits is the most a 32-bit id can need; "4294967296" still parses into the 64-bit value
  // but fails the range check below.
  if (name.empty() || name.size() > 10) return false;
  uint64_t value = 0;
  for (char c : name) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  // id is written even when false is returned; callers read it only after a true result.
  id = static_cast<uint32_t>(value);
  return value != 0 && value <= UINT32_MAX;
}

enum class Lookup { kFound, kMissing, kNoList };

// The first process whose executable file name (any case) or id matches `name`.
Lookup FindProcess(BuiltinContext& context, const std::string& name, uint32_t& id) {
  std::vector<ProcessEntry> processes;
  if (!Processes(context).List(processes)) return Lookup::kNoList;
  uint32_t wantedId = 0;
  // A digit-only name such as "1234" matches either an id or an executable name; the first entry
  // matching either one wins, in List's order.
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

int ReportNoList(BuiltinContext& context) {
  return context.ReportError(kMessageNoProcessList, BuiltinContext::kNoColumn);
}

// PROCESSWAIT and PROCESSWAITCLOSE: 1 once the process exists (or is gone), 0 when the limit in
// seconds passes first.
int WaitForProcess(BuiltinContext& context, const ArgList& args, Variant& result, bool toExist) {
  std::string name = ArgText(args, 0);
  bool reported = false;
  ExecutionState state =
      toExist ? ExecutionState::kWaitProcessExists : ExecutionState::kWaitProcessClose;
  int status = builtins::WaitForCondition(
      context, state, ArgDouble(args, 1),
      [&] {
        uint32_t id = 0;
        Lookup lookup = FindProcess(context, name, id);
        // If the list cannot be had, the poll reports the message itself and kFailed ends the
        // wait.
        if (lookup == Lookup::kNoList) {
          reported = true;
          ReportNoList(context);
          return WaitPoll::kFailed;
        }
        // Done when presence equals the wanted state: found ends PROCESSWAIT, missing ends
        // PROCESSWAITCLOSE; otherwise the wait polls again until the limit.
        return (lookup == Lookup::kFound) == toExist ? WaitPoll::kDone : WaitPoll::kPending;
      },
      result);
  // 1 marks that an engine message was already reported, and it overrides whatever status the wait
  // returned.
  return reported ? 1 : status;
}

// RUN and RUNWAIT: the outcome of starting the program as the arguments ask; reports the engine
// messages itself and returns 1 when it did.
int StartProgram(BuiltinContext& context, const ArgList& args, Variant& result, bool keep,
                 StartOutcome& outcome) {
  RunAsState& runAs = context.Services().Get<RunAsState>();
  StartRequest request;
  request.m_commandLine = ArgText(args, 0);
  request.m_folder = ArgText(args, 1);
  // The show flag defaults to 1 when the third argument is absent.
  request.m_showFlag = ArgInt(args, 2, 1);
  // The request points at the credentials held in the registry's RunAsState, and only while run-as
  // is active.
  request.m_credentials = runAs.m_active ? &runAs.m_credentials : nullptr;
  outcome = Processes(context).Start(request, keep);
  if (outcome.m_started) return 0;
  // With fatal run errors on, a failed start becomes an engine message carrying the system's text;
  // otherwise it sets error code 1 and returns result 0.
  if (context.Options().m_runErrorsFatal != 0)
    return context.ReportErrorWithText(kMessageCannotRun, outcome.m_errorText);
  context.SetErrorCode(1);
  result.SetInt(0);
  return 0;
}

}  // namespace

namespace builtins {

int Run(BuiltinContext& context, const ArgList& args, Variant& result) {
  StartOutcome outcome;
  int status = StartProgram(context, args, result, false, outcome);
  // The process id becomes the result only on success; after a failed start the result stays as
  // StartProgram left it.
  if (status == 0 && outcome.m_started) SetUnsigned(result, outcome.m_processId);
  return status;
}

// Waits for the process itself to end, not for its exit code to stop reading "still active": a
// program may exit with that very code. The result is the exit code, with no window wait delay.
int RunWait(BuiltinContext& context, const ArgList& args, Variant& result) {
  StartOutcome outcome;
  int status = StartProgram(context, args, result, true, outcome);
  // A started outcome without a kept program ends here with status 0 and no wait.
  if (status != 0 || !outcome.m_started || !outcome.m_program) return status;
  StartedProgram* program = outcome.m_program.get();
  WaitRequest request;
  request.m_state = ExecutionState::kWaitProgram;
  // Each poll asks Ended; once the process has ended, its exit code becomes the value the wait
  // finishes with.
  request.m_poll = [program](Variant& exitCode) {
    uint32_t code = 0;
    if (!program->Ended(code)) return WaitPoll::kPending;
    SetUnsigned(exitCode, code);
    return WaitPoll::kDone;
  };
  return context.Wait(request, result);
}

int RunAsSet(BuiltinContext& context, const ArgList& args, Variant& result) {
  RunAsState& runAs = context.Services().Get<RunAsState>();
  // With no arguments run-as is turned off; the stored credentials stay but later starts ignore
  // them.
  if (args.Size() == 0) {
    runAs.m_active = false;
    return 0;
  }
  // Either one or two arguments is a parameter-count error; the fourth argument is optional.
  if (args.Size() < 3)
    return context.ReportError(kMessageParameterCount, BuiltinContext::kNoColumn);
  runAs.m_credentials.m_user = ArgText(args, 0).substr(0, kMaxCredentialLength);
  runAs.m_credentials.m_domain = ArgText(args, 1).substr(0, kMaxCredentialLength);
  runAs.m_credentials.m_password = ArgText(args, 2).substr(0, kMaxCredentialLength);
  int option = ArgInt(args, 3, 1);
  // Any logon option other than 0 or 2 becomes 1, so 5 is stored as 1.
  runAs.m_credentials.m_logonOption = option == 0 || option == 2 ? option : 1;
  runAs.m_active = true;
  result.SetInt(1);
  return 0;
}

int ProcessExists(BuiltinContext& context, const ArgList& args, Variant& result) {
  uint32_t id = 0;
  Lookup lookup = FindProcess(context, ArgText(args, 0), id);
  if (lookup == Lookup::kNoList) return ReportNoList(context);
  // The result is the matched id, or 0 when nothing matches.
  SetUnsigned(result, lookup == Lookup::kFound ? id : 0);
  return 0;
}

int ProcessClose(BuiltinContext& context, const ArgList& args, Variant& result) {
  uint32_t id = 0;
  Lookup lookup = FindProcess(context, ArgText(args, 0), id);
  if (lookup == Lookup::kNoList) return ReportNoList(context);
  // Terminate is called only for a found process; the result is 1 only when it succeeds.
  result.SetInt(lookup == Lookup::kFound && Processes(context).Terminate(id) ? 1 : 0);
  return 0;
}

int ProcessWait(BuiltinContext& context, const ArgList& args, Variant& result) {
  return WaitForProcess(context, args, result, true);
}

int ProcessWaitClose(BuiltinContext& context, const ArgList& args, Variant& result) {
  return WaitForProcess(context, args, result, false);
}

int ProcessSetPriority(BuiltinContext& context, const ArgList& args, Variant& result) {
  // Failure is preset so every early return leaves result 0 and error code 1; only a successful
  // SetPriority clears them.
  result.SetInt(0);
  context.SetErrorCode(1);
  int priority = ArgInt(args, 1);
  // Classes above kRealtime (5) or below 0 return at once, before any lookup, which also keeps the
  // index into the platform priority tables in range.
  if (priority < 0 || priority > static_cast<int>(PriorityClass::kRealtime)) return 0;
  uint32_t id = 0;
  Lookup lookup = FindProcess(context, ArgText(args, 0), id);
  if (lookup == Lookup::kNoList) return ReportNoList(context);
  if (lookup == Lookup::kFound &&
      Processes(context).SetPriority(id, static_cast<PriorityClass>(priority))) {
    result.SetInt(1);
    context.SetErrorCode(0);
  }
  return 0;
}

}  // namespace builtins
