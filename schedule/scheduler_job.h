// SchedulerJob: one Task Scheduler job as the program writes and reads it (the program to start,
// its parameters, account, flags and triggers), SchedulerJobList, the jobs that start a given
// program, and deleting and editing a job. Each operation goes to the TaskScheduler it is given,
// which the caller owns; records are plain values. User-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "schedule/date_time.h"
#include "schedule/secret_text.h"
#include "schedule/task_scheduler.h"
#include "schedule/task_trigger.h"

// Work-item flags.
constexpr std::uint32_t kTaskFlagInteractive = 0x0001;
constexpr std::uint32_t kTaskFlagDeleteWhenDone = 0x0002;
constexpr std::uint32_t kTaskFlagDontStartIfOnBatteries = 0x0040;
constexpr std::uint32_t kTaskFlagKillIfGoingOnBatteries = 0x0080;
constexpr std::uint32_t kTaskFlagRunIfConnectedToInternet = 0x0400;
constexpr std::uint32_t kTaskFlagRunOnlyIfLoggedOn = 0x2000;
constexpr std::uint32_t kNormalPriorityClass = 0x20;

struct SchedulerJob {
  int m_valid = 0;  // 1 once the record was read from a job (Load)
  std::string m_jobName;
  std::string m_applicationName;  // full path of the program to start
  std::string m_parameters;
  std::string m_workingDirectory;
  std::string m_accountName;
  SecretText m_password;
  std::string m_comment;
  std::uint32_t m_taskFlags = kTaskFlagDontStartIfOnBatteries | kTaskFlagKillIfGoingOnBatteries;
  std::uint32_t m_priority = kNormalPriorityClass;
  std::uint32_t m_maxRunTimeMs = 0;     // 0 keeps the service's default
  std::uint16_t m_idleWaitMinutes = 0;  // 0 leaves the idle settings alone
  std::uint16_t m_idleDeadlineMinutes = 0;
  std::vector<TaskTrigger> m_triggers;
  // Accounts and interactive runs exist on the NT family only; every system this program runs on
  // is of it, so only tests clear this.
  bool m_ntFamily = true;

  // Saves the record as the job `jobName`: kFailed when the name or the application is empty;
  // otherwise the service's result. `accountGiven`: the account (when there is one) is the
  // caller's choice; without it, a record with no account runs as the current user, only while
  // that user is logged on.
  HResult Save(TaskScheduler& scheduler, const std::string& jobName, bool failIfExists,
               bool accountGiven) const;
  // The job `jobName` as the service holds it, marked valid, with that name.
  static SchedulerJob Load(TaskScheduler& scheduler, const std::string& jobName);
  // No time (year 0) for a record that was not loaded.
  DateTime NextRunTime(TaskScheduler& scheduler) const;
  DateTime LastRunTime(TaskScheduler& scheduler) const;
  // DescribeTrigger of trigger `index`; "" for a record that was not loaded or no such trigger.
  std::string TriggerText(std::size_t index) const;
};

// The account and flags Save hands to the service for `job`. On the NT family: the record's
// account with its password when it has one; without one, and unless the account is the caller's
// choice, the current user without a password and TASK_FLAG_RUN_ONLY_IF_LOGGED_ON in place of the
// record's flags; TASK_FLAG_INTERACTIVE always added. Elsewhere no account and the record's flags.
JobAccount DecideJobAccount(const SchedulerJob& job, bool accountGiven,
                            const std::string& currentUser);

struct SchedulerJobList {
  // Replaces the list by the jobs whose application is `applicationPath`, compared without case,
  // in the service's order. False when the service's jobs could not be listed.
  bool Collect(TaskScheduler& scheduler, const std::string& applicationPath);

  std::vector<SchedulerJob> m_jobs;
};

// kFailed for an empty name; otherwise the service's result (only 0 is success).
HResult DeleteSchedulerJob(TaskScheduler& scheduler, const std::string& jobName);
HResult EditSchedulerJob(TaskScheduler& scheduler, const std::string& jobName, void* parentWindow);
