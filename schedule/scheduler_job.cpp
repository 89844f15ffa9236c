// Job records and the operations on them, over whichever TaskScheduler the caller gives.
#include "schedule/scheduler_job.h"

#include "base/text_util.h"

HResult SchedulerJob::Save(TaskScheduler& scheduler, const std::string& jobName, bool failIfExists,
                           bool accountGiven) const {
  // Both checks come before the service is reached, so an empty name or application never calls
  // SaveJob.
  if (jobName.empty() || m_applicationName.empty()) return kFailed;
  // Only a job with no account, on the NT family, and with no account chosen by the caller runs as
  // the current user; only then is that user's name fetched.
  const bool runsAsCurrentUser = m_ntFamily && !accountGiven && m_accountName.empty();
  const std::string currentUser = runsAsCurrentUser ? scheduler.CurrentUserName() : std::string();
  return scheduler.SaveJob(jobName, *this, failIfExists,
                           DecideJobAccount(*this, accountGiven, currentUser));
}

SchedulerJob SchedulerJob::Load(TaskScheduler& scheduler, const std::string& jobName) {
  SchedulerJob job = scheduler.LoadJob(jobName);
  // The record is marked valid even when LoadJob could read nothing; such a record then has an
  // empty application name.
  job.m_valid = 1;
  job.m_jobName = jobName;
  return job;
}

DateTime SchedulerJob::NextRunTime(TaskScheduler& scheduler) const {
  // A record that was never loaded gets the empty DateTime without a call to the service.
  return m_valid != 0 ? scheduler.NextRunTime(m_jobName) : DateTime();
}

DateTime SchedulerJob::LastRunTime(TaskScheduler& scheduler) const {
  return m_valid != 0 ? scheduler.LastRunTime(m_jobName) : DateTime();
}

std::string SchedulerJob::TriggerText(std::size_t index) const {
  // An index past the last trigger gives "" rather than reading outside m_triggers.
  if (m_valid == 0 || index >= m_triggers.size()) return std::string();
  return DescribeTrigger(m_triggers[index]);
}

JobAccount DecideJobAccount(const SchedulerJob& job, bool accountGiven,
                            const std::string& currentUser) {
  JobAccount account;
  account.m_taskFlags = job.m_taskFlags;
  // Off the NT family no account is set and the record's flags go out unchanged, without the
  // interactive flag.
  if (!job.m_ntFamily) return account;
  if (!job.m_accountName.empty()) {
    account.m_set = true;
    account.m_name = job.m_accountName;
    // A record's own account is always saved with its password.
    account.m_withPassword = true;
  } else if (!accountGiven) {
    account.m_set = true;
    account.m_name = currentUser;
    // The record's flags are replaced, not extended: the default battery flags (0x0040 | 0x0080)
    // are dropped, and with the line below the flags become 0x2000 | 0x0001 = 0x2001.
    account.m_taskFlags = kTaskFlagRunOnlyIfLoggedOn;
  }
  // Added in every NT-family case, whichever branch ran above.
  account.m_taskFlags |= kTaskFlagInteractive;
  return account;
}

bool SchedulerJobList::Collect(TaskScheduler& scheduler, const std::string& applicationPath) {
  m_jobs.clear();
  std::vector<std::string> names;
  if (!scheduler.ListJobNames(names)) return false;
  for (const std::string& name : names) {
    SchedulerJob job = SchedulerJob::Load(scheduler, name);
    // A job that could not be read has an empty application name, so it never matches a non-empty
    // path.
    if (EqualsNoCase(job.m_applicationName, applicationPath)) m_jobs.push_back(std::move(job));
  }
  return true;
}

HResult DeleteSchedulerJob(TaskScheduler& scheduler, const std::string& jobName) {
  return jobName.empty() ? kFailed : scheduler.DeleteJob(jobName);
}

HResult EditSchedulerJob(TaskScheduler& scheduler, const std::string& jobName, void* parentWindow) {
  return scheduler.EditJob(jobName, parentWindow);
}
