// ComTaskScheduler: the TaskScheduler of the program, over the Windows Task Scheduler's work-item
// COM interface (ITaskScheduler, ITask, ITaskTrigger, IEnumWorkItems, IPersistFile). Every call
// starts COM on the calling thread, creates its own ITaskScheduler, and releases all it took
// before it returns; a failed read is reported on standard output, never on screen. Holds no
// state; user-interface thread.
#pragma once

#include "schedule/scheduler_job.h"

class ComTaskScheduler : public TaskScheduler {
 public:
  HResult SaveJob(const std::string& jobName, const SchedulerJob& job, bool failIfExists,
                  const JobAccount& account) override;
  SchedulerJob LoadJob(const std::string& jobName) override;
  bool ListJobNames(std::vector<std::string>& names) override;
  DateTime NextRunTime(const std::string& jobName) override;
  DateTime LastRunTime(const std::string& jobName) override;
  HResult DeleteJob(const std::string& jobName) override;
  HResult EditJob(const std::string& jobName, void* parentWindow) override;
  std::string CurrentUserName() override;
};
