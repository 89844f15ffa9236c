// TaskScheduler: the Task Scheduler's job store as the scheduling code needs it, behind a small
// interface: the Windows service's work-item interface in the program (task_scheduler_win32.h), a
// store in memory in the tests. The portable rules (what is saved, which job belongs to which
// robot) sit in scheduler_job.h and robot_schedule.h above it. Implementations hold no service
// interface between calls; they belong to the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/date_time.h"

struct SchedulerJob;

// The service's result codes: 0 for success, negative for failure, as the system's HRESULT.
using HResult = std::int32_t;
constexpr HResult kSucceeded = 0;
constexpr HResult kFailed = static_cast<HResult>(0x80004005);          // E_FAIL
constexpr HResult kNotImplemented = static_cast<HResult>(0x80004001);  // E_NOTIMPL
constexpr HResult HResultFromWin32(std::uint32_t code) {
  return code == 0 ? kSucceeded : static_cast<HResult>((code & 0xFFFF) | 0x80070000u);
}
constexpr std::uint32_t kErrorFileExists = 80;

// How a job is saved under an account: whether the account is set at all, under which name, with
// the record's password or none, and the job's flags as the service gets them.
struct JobAccount {
  bool m_set = false;
  std::string m_name;
  bool m_withPassword = false;
  std::uint32_t m_taskFlags = 0;
};

class TaskScheduler {
 public:
  virtual ~TaskScheduler() = default;

  // Writes `job` as the work item `jobName`, with `account` in place of the record's own account
  // and flags. A job of that name is replaced unless `failIfExists`, which then gives
  // HResultFromWin32(kErrorFileExists).
  virtual HResult SaveJob(const std::string& jobName, const SchedulerJob& job, bool failIfExists,
                          const JobAccount& account) = 0;
  // The job's settings and triggers, as far as they could be read; the job name and the valid
  // mark are the caller's.
  virtual SchedulerJob LoadJob(const std::string& jobName) = 0;
  // Every work item's name into `names`; false when the store could not be listed.
  virtual bool ListJobNames(std::vector<std::string>& names) = 0;
  // The job's next and latest run; no time (year 0) when there is none or no such job.
  virtual DateTime NextRunTime(const std::string& jobName) = 0;
  virtual DateTime LastRunTime(const std::string& jobName) = 0;
  virtual HResult DeleteJob(const std::string& jobName) = 0;
  // Shows the system's own property sheet for the job, owned by `parentWindow` (a window handle).
  virtual HResult EditJob(const std::string& jobName, void* parentWindow) = 0;
  // The name of the user running this program: the account of a job saved without one.
  virtual std::string CurrentUserName() = 0;
};
