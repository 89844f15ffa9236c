// The Task Scheduler's work-item interface behind TaskScheduler.
#include "schedule/task_scheduler_win32.h"

#include <windows.h>

#include <mstask.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "base/com_ptr_win32.h"
#include "base/com_scope_win32.h"
#include "builtins/macros_services.h"
#include "base/files.h"
#include "base/wide_text_win32.h"
#include "schedule/date_time_win32.h"

namespace {

// Class and interface identifiers passed to CoCreateInstance, Activate, NewWorkItem and
// QueryInterface below.
constexpr GUID kTaskSchedulerClass = {
    0x148BD52A, 0xA2AB, 0x11CE, {0xB1, 0x1F, 0x00, 0xAA, 0x00, 0x53, 0x05, 0x03}};
constexpr GUID kTaskSchedulerInterface = {
    0x148BD527, 0xA2AB, 0x11CE, {0xB1, 0x1F, 0x00, 0xAA, 0x00, 0x53, 0x05, 0x03}};
constexpr GUID kTaskClass = {
    0x148BD520, 0xA2AB, 0x11CE, {0xB1, 0x1F, 0x00, 0xAA, 0x00, 0x53, 0x05, 0x03}};
constexpr GUID kTaskInterface = {
    0x148BD524, 0xA2AB, 0x11CE, {0xB1, 0x1F, 0x00, 0xAA, 0x00, 0x53, 0x05, 0x03}};
constexpr GUID kPersistFileInterface = {
    0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The portable result constants of task_scheduler.h must equal the SDK's, because results pass
// between the two unchanged.
static_assert(kFailed == E_FAIL && kNotImplemented == E_NOTIMPL);
static_assert(HResultFromWin32(kErrorFileExists) == HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));
// ToNative casts TriggerType straight to TASK_TRIGGER_TYPE, so the enum has to follow the SDK's
// numbering; this checks its last value.
static_assert(static_cast<int>(TriggerType::kAtLogon) == TASK_EVENT_TRIGGER_AT_LOGON);
// ToNative and FromNative fill the structure field by field and set cbTriggerSize from sizeof, so
// its size is pinned here.
static_assert(sizeof(TASK_TRIGGER) == 48);

constexpr char kJobExtension[] = ".job";
// Names asked for in each Next call of the enumerator; ListJobNames repeats the call until none
// come back.
constexpr ULONG kNamesFetchedAtOnce = 5;
// The service reads a job file for a moment after each change; deleting the file meanwhile fails.
constexpr ULONGLONG kBusyJobFileWaitMs = 2000;
// With a 2000 ms deadline and 10 ms pauses, Delete tries on the order of 200 times before giving
// up.
constexpr DWORD kBusyJobFileRetryMs = 10;

// A wide copy of a text that wipes itself: the account's password passes through one.
class WideText {
 public:
  explicit WideText(const std::string& text) { AssignWideFromAnsi(text, m_text); }
  // The characters are zeroed before the wstring frees its storage; for an empty text the size is
  // 0 and nothing is written.
  ~WideText() { SecureZeroMemory(&m_text[0], m_text.size() * sizeof(wchar_t)); }
  WideText(const WideText&) = delete;
  WideText& operator=(const WideText&) = delete;

  // The pointer is only valid while this object lives.
  const wchar_t* Get() const { return m_text.c_str(); }

 private:
  std::wstring m_text;
};

// The text of a string the service allocated, which is freed.
std::string TakeServiceText(LPWSTR text) {
  std::string ansi = AnsiFromWide(text);
  // The service allocated the text with the COM allocator, so it is freed with CoTaskMemFree once
  // copied.
  CoTaskMemFree(text);
  return ansi;
}

void ReportFailure(const char* call, HRESULT result) {
  std::printf("Failed calling %s; error = 0x%x\n", call, static_cast<unsigned>(result));
  // Flushed at once so the report appears even if the program stops soon after.
  std::fflush(stdout);
}

// Calls `call` with the job's name. Older services name work items with their ".job" extension;
// others (Wine's) refuse such a name, and get it without the extension.
HRESULT WithJobName(const std::string& name, const std::function<HRESULT(LPCWSTR)>& call) {
  // The temporary WideText lives until the end of the full expression, so its pointer stays valid
  // throughout `call`.
  HRESULT result = call(WideText(name).Get());
  // Only E_INVALIDARG brings a retry, and only for a name ending in ".job": "Robot.job" is tried
  // again as "Robot".
  if (result == E_INVALIDARG && HasExtensionNoCase(name, kJobExtension)) {
    // sizeof kJobExtension counts the terminating null, so 5 - 1 = 4 characters come off the end.
    result = call(WideText(name.substr(0, name.size() - (sizeof kJobExtension - 1))).Get());
  }
  return result;
}

// Calls `visit(ours, native)` for every pair of fields that hold the same value in our trigger and
// in the service's structure: the common ones, then those of the trigger's type.
template <class Trigger, class Native, class Visit>
void VisitFieldPairs(Trigger& ours, Native& native, TriggerType type, Visit visit) {
  // The common fields come first and are visited for every trigger type.
  visit(ours.m_beginYear, native.wBeginYear);
  visit(ours.m_beginMonth, native.wBeginMonth);
  visit(ours.m_beginDay, native.wBeginDay);
  visit(ours.m_endYear, native.wEndYear);
  visit(ours.m_endMonth, native.wEndMonth);
  visit(ours.m_endDay, native.wEndDay);
  visit(ours.m_startHour, native.wStartHour);
  visit(ours.m_startMinute, native.wStartMinute);
  visit(ours.m_minutesDuration, native.MinutesDuration);
  visit(ours.m_minutesInterval, native.MinutesInterval);
  visit(ours.m_flags, native.rgFlags);
  visit(ours.m_randomMinutesInterval, native.wRandomMinutesInterval);
  // Only these four types have type-specific fields; any other type carries the common fields
  // alone.
  switch (type) {
    case TriggerType::kDaily:
      visit(ours.m_interval, native.Type.Daily.DaysInterval);
      break;
    case TriggerType::kWeekly:
      visit(ours.m_interval, native.Type.Weekly.WeeksInterval);
      visit(ours.m_daysOfTheWeek, native.Type.Weekly.rgfDaysOfTheWeek);
      break;
    case TriggerType::kMonthlyDate:
      visit(ours.m_daysOfTheMonth, native.Type.MonthlyDate.rgfDays);
      visit(ours.m_months, native.Type.MonthlyDate.rgfMonths);
      break;
    case TriggerType::kMonthlyDayOfWeek:
      visit(ours.m_whichWeek, native.Type.MonthlyDOW.wWhichWeek);
      visit(ours.m_daysOfTheWeek, native.Type.MonthlyDOW.rgfDaysOfTheWeek);
      visit(ours.m_months, native.Type.MonthlyDOW.rgfMonths);
      break;
    default:
      break;
  }
}

TASK_TRIGGER ToNative(const TaskTrigger& trigger) {
  TASK_TRIGGER native = {};
  // The service checks cbTriggerSize; the zero start leaves every field not visited, including
  // unused parts of Type, at 0.
  native.cbTriggerSize = sizeof native;
  native.TriggerType = static_cast<TASK_TRIGGER_TYPE>(trigger.m_type);
  VisitFieldPairs(trigger, native, trigger.m_type,
                  [](const auto& ours, auto& theirs) { theirs = ours; });
  return native;
}

TaskTrigger FromNative(const TASK_TRIGGER& native) {
  TaskTrigger trigger;
  // The type is read first, because it decides which type-specific fields FromNative visits.
  trigger.m_type = static_cast<TriggerType>(native.TriggerType);
  VisitFieldPairs(trigger, native, trigger.m_type,
                  [](auto& ours, const auto& theirs) { ours = theirs; });
  return trigger;
}

// One call's time with the service: COM on this thread and an ITaskScheduler of its own, both
// given back at the end of the call.
class Session {
 public:
  Session() {
    void* scheduler = nullptr;
    // m_com is declared first, so COM is already set up on this thread when CoCreateInstance runs.
    m_result = CoCreateInstance(kTaskSchedulerClass, nullptr, CLSCTX_INPROC_SERVER,
                                kTaskSchedulerInterface, &scheduler);
    // On failure m_scheduler stays empty; callers check Result() before Scheduler() or Activate,
    // which dereference it.
    if (SUCCEEDED(m_result)) m_scheduler.reset(static_cast<ITaskScheduler*>(scheduler));
  }

  // The result of reaching the service: a failure ends the call with it.
  HRESULT Result() const { return m_result; }
  ITaskScheduler& Scheduler() const { return *m_scheduler; }

  // The job, or none with `result` set to why.
  ComPtr<ITask> Activate(const std::string& name, HRESULT& result) const {
    IUnknown* task = nullptr;
    // WithJobName may run the lambda twice; on a retry `task` receives the second call's result.
    result = WithJobName(name, [&](LPCWSTR wideName) {
      return m_scheduler->Activate(wideName, kTaskInterface, &task);
    });
    // Any pointer left in `task` after a failed call is not kept.
    return ComPtr<ITask>(SUCCEEDED(result) ? static_cast<ITask*>(task) : nullptr);
  }

  // Activate, reporting a failure.
  ComPtr<ITask> ActivateOrReport(const std::string& name, HRESULT& result) const {
    ComPtr<ITask> task = Activate(name, result);
    if (task == nullptr) ReportFailure("ITaskScheduler::Activate", result);
    return task;
  }

  HRESULT Delete(const std::string& name) const {
    // The deadline is fixed once, before the first try, so the retries together wait about 2000 ms
    // at most.
    const ULONGLONG deadline = GetTickCount64() + kBusyJobFileWaitMs;
    for (;;) {
      const HRESULT result =
          WithJobName(name, [&](LPCWSTR wideName) { return m_scheduler->Delete(wideName); });
      // Only a sharing violation is retried; success and every other failure return at once, as
      // does a sharing violation past the deadline.
      if (result != HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) || GetTickCount64() >= deadline)
        return result;
      Sleep(kBusyJobFileRetryMs);
    }
  }

 private:
  // Members are destroyed in reverse order, so m_scheduler is released before m_com gives COM
  // back.
  ComScope m_com;  // first: COM outlives every interface of the call
  ComPtr<ITaskScheduler> m_scheduler;
  // E_FAIL stands until CoCreateInstance replaces it in the constructor.
  HRESULT m_result = E_FAIL;
};

HRESULT AddTrigger(ITask& task, const TaskTrigger& trigger) {
  WORD index = 0;
  ITaskTrigger* created = nullptr;
  // The trigger's index is not used; the service appends the new trigger.
  HRESULT result = task.CreateTrigger(&index, &created);
  if (FAILED(result)) return result;
  // Owning the trigger from here releases it on every path, including a failing SetTrigger.
  const ComPtr<ITaskTrigger> taskTrigger(created);
  TASK_TRIGGER native = ToNative(trigger);
  return taskTrigger->SetTrigger(&native);
}

// Everything the record and the account decide, in the service's order; the first failure ends it.
HRESULT WriteSettings(ITask& task, const SchedulerJob& job, const JobAccount& account) {
  const WideText application(job.m_applicationName);
  const WideText parameters(job.m_parameters);
  const WideText folder(job.m_workingDirectory);
  const WideText accountName(account.m_name);
  // The password is widened even when it is not passed on; its wide copy wipes itself when
  // WriteSettings returns.
  const WideText password(job.m_password.Text());
  const WideText comment(job.m_comment);
  // The steps run in array order, and the first failing one stops the rest and the triggers.
  const std::function<HRESULT()> steps[] = {
      [&] { return task.SetApplicationName(application.Get()); },
      [&] { return job.m_parameters.empty() ? S_OK : task.SetParameters(parameters.Get()); },
      [&] {
        return job.m_workingDirectory.empty() ? S_OK : task.SetWorkingDirectory(folder.Get());
      },
      [&] {
        // Without m_set no account call is made at all.
        if (!account.m_set) return S_OK;
        // The current user is set with a null password, as DecideJobAccount asks through
        // m_withPassword.
        return task.SetAccountInformation(accountName.Get(),
                                          account.m_withPassword ? password.Get() : nullptr);
      },
      [&] { return job.m_comment.empty() ? S_OK : task.SetComment(comment.Get()); },
      [&] { return task.SetFlags(account.m_taskFlags); },
      [&] {
        // Some services (Wine's) cannot set a priority at all; a new job already has the usual one.
        DWORD current = 0;
        // SetPriority is skipped when the job already reports that priority, so a service that
        // cannot set priorities still succeeds for the usual one.
        const bool alreadySo = SUCCEEDED(task.GetPriority(&current)) && current == job.m_priority;
        return alreadySo ? S_OK : task.SetPriority(job.m_priority);
      },
      [&] { return job.m_maxRunTimeMs == 0 ? S_OK : task.SetMaxRunTime(job.m_maxRunTimeMs); },
      [&] {
        // The idle deadline is only written together with a non-zero idle wait.
        return job.m_idleWaitMinutes == 0
                   ? S_OK
                   : task.SetIdleWait(job.m_idleWaitMinutes, job.m_idleDeadlineMinutes);
      },
  };
  for (const std::function<HRESULT()>& step : steps) {
    const HRESULT result = step();
    if (FAILED(result)) return result;
  }
  // Triggers are added in record order, after all settings; each one goes through AddTrigger.
  for (const TaskTrigger& trigger : job.m_triggers) {
    const HRESULT result = AddTrigger(task, trigger);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

// Nothing reaches the job's file until this; SaveJob calls it only once WriteSettings succeeded.
HRESULT WriteToDisk(ITask& task) {
  void* persist = nullptr;
  HRESULT result = task.QueryInterface(kPersistFileInterface, &persist);
  if (FAILED(result)) return result;
  const ComPtr<IPersistFile> file(static_cast<IPersistFile*>(persist));
  // A null file name saves to the work item's own file.
  return file->Save(nullptr, TRUE);
}

// A text the job gives through `get`, or "" when it gives none.
std::string ReadText(const std::function<HRESULT(LPWSTR*)>& get) {
  LPWSTR text = nullptr;
  // A successful call that gives no text counts as no text, as does a failed one.
  return SUCCEEDED(get(&text)) && text != nullptr ? TakeServiceText(text) : std::string();
}

void ReadSettings(ITask& task, SchedulerJob& job) {
  job.m_applicationName = ReadText([&](LPWSTR* text) { return task.GetApplicationName(text); });
  job.m_comment = ReadText([&](LPWSTR* text) { return task.GetComment(text); });
  job.m_accountName = ReadText([&](LPWSTR* text) { return task.GetAccountInformation(text); });
  job.m_parameters = ReadText([&](LPWSTR* text) { return task.GetParameters(text); });
  job.m_workingDirectory = ReadText([&](LPWSTR* text) { return task.GetWorkingDirectory(text); });
  DWORD value = 0;
  // Each field keeps SchedulerJob's default when its getter fails.
  if (SUCCEEDED(task.GetFlags(&value))) job.m_taskFlags = value;
  if (SUCCEEDED(task.GetPriority(&value))) job.m_priority = value;
  if (SUCCEEDED(task.GetMaxRunTime(&value))) job.m_maxRunTimeMs = value;
  WORD wait = 0;
  WORD deadline = 0;
  if (SUCCEEDED(task.GetIdleWait(&wait, &deadline))) {
    job.m_idleWaitMinutes = wait;
    job.m_idleDeadlineMinutes = deadline;
  }
}

// Appends the job's triggers until the first that cannot be read, which is reported.
void ReadTriggers(ITask& task, SchedulerJob& job) {
  WORD count = 0;
  HRESULT result = task.GetTriggerCount(&count);
  // If the count cannot be read, no trigger is added.
  if (FAILED(result)) return ReportFailure("ITask::GetTriggerCount", result);
  for (WORD index = 0; index < count; ++index) {
    ITaskTrigger* got = nullptr;
    result = task.GetTrigger(index, &got);
    // Triggers read before a failure stay in job.m_triggers.
    if (FAILED(result)) return ReportFailure("ITask::GetTrigger", result);
    const ComPtr<ITaskTrigger> trigger(got);
    TASK_TRIGGER native = {};
    // The size must be set before GetTrigger fills the structure.
    native.cbTriggerSize = sizeof native;
    result = trigger->GetTrigger(&native);
    if (FAILED(result)) return ReportFailure("ITaskTrigger::GetTrigger", result);
    job.m_triggers.push_back(FromNative(native));
  }
}

// The time `get` gives for the job; none when the service gives none (S_OK is the only answer
// with a time: its other successes say why there is none).
DateTime ReadRunTime(const std::string& jobName,
                     const std::function<HRESULT(ITask&, SYSTEMTIME*)>& get) {
  // Each run-time read opens a session of its own and gives it back on return.
  const Session session;
  if (FAILED(session.Result())) return DateTime();
  HRESULT result = S_OK;
  const ComPtr<ITask> task = session.ActivateOrReport(jobName, result);
  SYSTEMTIME time = {};
  // Only S_OK gives a time; any other success, like a failure, returns the empty DateTime.
  if (task == nullptr || get(*task, &time) != S_OK) return DateTime();
  return ToDateTime(time);
}

}  // namespace

HResult ComTaskScheduler::SaveJob(const std::string& jobName, const SchedulerJob& job,
                                  bool failIfExists, const JobAccount& account) {
  const Session session;
  // If the service cannot be reached, its result is returned unchanged.
  if (FAILED(session.Result())) return session.Result();
  HRESULT result = S_OK;
  // An existing job of the same name is either refused or deleted first, so NewWorkItem can create
  // it anew under that name.
  if (session.Activate(jobName, result) != nullptr) {
    if (failIfExists) return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
    result = session.Delete(jobName);
    if (FAILED(result)) return result;
  }
  IUnknown* created = nullptr;
  result = WithJobName(jobName, [&](LPCWSTR name) {
    return session.Scheduler().NewWorkItem(name, kTaskClass, kTaskInterface, &created);
  });
  // The job may already have been deleted above when creating the new item fails.
  if (FAILED(result)) return result;
  const ComPtr<ITask> task(static_cast<ITask*>(created));
  result = WriteSettings(*task, job, account);
  // A failing setting leaves the new item unsaved; only full success reaches WriteToDisk.
  return FAILED(result) ? result : WriteToDisk(*task);
}

SchedulerJob ComTaskScheduler::LoadJob(const std::string& jobName) {
  SchedulerJob job;
  const Session session;
  // Any failure gives the default record, with an empty application name.
  if (FAILED(session.Result())) return job;
  HRESULT result = S_OK;
  const ComPtr<ITask> task = session.ActivateOrReport(jobName, result);
  if (task == nullptr) return job;
  ReadSettings(*task, job);
  ReadTriggers(*task, job);
  return job;
}

bool ComTaskScheduler::ListJobNames(std::vector<std::string>& names) {
  const Session session;
  if (FAILED(session.Result())) return false;
  IEnumWorkItems* items = nullptr;
  // Names already in `names` stay; new ones are appended.
  if (FAILED(session.Scheduler().Enum(&items))) return false;
  const ComPtr<IEnumWorkItems> enumerator(items);
  LPWSTR* fetchedNames = nullptr;
  ULONG fetched = 0;
  // The loop stops on a failure or when a call fetches nothing; a call that fetches fewer than
  // five names still has them appended.
  while (SUCCEEDED(enumerator->Next(kNamesFetchedAtOnce, &fetchedNames, &fetched)) && fetched > 0) {
    // Each name is freed by TakeServiceText, then the array holding them.
    for (ULONG i = 0; i < fetched; ++i) names.push_back(TakeServiceText(fetchedNames[i]));
    CoTaskMemFree(fetchedNames);
    fetched = 0;
  }
  // True once listing started, even if a later Next failed; the names gathered by then remain.
  return true;
}

DateTime ComTaskScheduler::NextRunTime(const std::string& jobName) {
  return ReadRunTime(jobName,
                     [](ITask& task, SYSTEMTIME* time) { return task.GetNextRunTime(time); });
}

DateTime ComTaskScheduler::LastRunTime(const std::string& jobName) {
  return ReadRunTime(jobName,
                     [](ITask& task, SYSTEMTIME* time) { return task.GetMostRecentRunTime(time); });
}

HResult ComTaskScheduler::DeleteJob(const std::string& jobName) {
  const Session session;
  // Delete retries while the job's file is busy.
  return FAILED(session.Result()) ? session.Result() : session.Delete(jobName);
}

HResult ComTaskScheduler::EditJob(const std::string& jobName, void* parentWindow) {
  const Session session;
  if (FAILED(session.Result())) return session.Result();
  HRESULT result = S_OK;
  const ComPtr<ITask> task = session.ActivateOrReport(jobName, result);
  // When the job cannot be activated, the result from Activate is returned and no sheet is shown.
  return task == nullptr ? result : task->EditWorkItem(static_cast<HWND>(parentWindow), 0);
}

std::string ComTaskScheduler::CurrentUserName() {
  return builtins::MacroSystem::CreateDefault()->UserName();
}
