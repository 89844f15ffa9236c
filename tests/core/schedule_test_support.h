// Test support for the scheduling tests: local times written briefly, and MemoryTaskScheduler, a
// Task Scheduler that keeps its jobs in memory as the service would (names compared without case,
// a job replaced unless the caller refuses), remembers how each job was saved, and gives the run
// times a test sets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/text_util.h"
#include "schedule/scheduler_job.h"

inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  const auto field = [](int value) { return static_cast<std::uint16_t>(value); };
  return {field(year), field(month), field(day), field(hour), field(minute), field(second)};
}

class MemoryTaskScheduler : public TaskScheduler {
 public:
  struct StoredJob {
    std::string m_name;  // as first saved
    SchedulerJob m_job;
    JobAccount m_account;
    DateTime m_nextRun;
    DateTime m_lastRun;
  };

  HResult SaveJob(const std::string& jobName, const SchedulerJob& job, bool failIfExists,
                  const JobAccount& account) override {
    if (StoredJob* old = Find(jobName)) {
      if (failIfExists) return HResultFromWin32(kErrorFileExists);
      m_jobs.erase(m_jobs.begin() + (old - m_jobs.data()));
    }
    if (m_saveResult != kSucceeded) return m_saveResult;
    m_jobs.push_back({jobName, job, account, {}, {}});
    return kSucceeded;
  }

  SchedulerJob LoadJob(const std::string& jobName) override {
    const StoredJob* stored = Find(jobName);
    return stored != nullptr ? stored->m_job : SchedulerJob();
  }

  bool ListJobNames(std::vector<std::string>& names) override {
    for (const StoredJob& stored : m_jobs) names.push_back(stored.m_name);
    return m_listable;
  }

  DateTime NextRunTime(const std::string& jobName) override {
    const StoredJob* stored = Find(jobName);
    return stored != nullptr ? stored->m_nextRun : DateTime();
  }

  DateTime LastRunTime(const std::string& jobName) override {
    const StoredJob* stored = Find(jobName);
    return stored != nullptr ? stored->m_lastRun : DateTime();
  }

  HResult DeleteJob(const std::string& jobName) override {
    StoredJob* stored = Find(jobName);
    if (stored == nullptr) return HResultFromWin32(kErrorFileNotFound);
    m_jobs.erase(m_jobs.begin() + (stored - m_jobs.data()));
    return kSucceeded;
  }

  HResult EditJob(const std::string& jobName, void*) override {
    return Find(jobName) != nullptr ? kSucceeded : HResultFromWin32(kErrorFileNotFound);
  }

  std::string CurrentUserName() override { return "tester"; }

  StoredJob* Find(const std::string& jobName) {
    for (StoredJob& stored : m_jobs) {
      if (EqualsNoCase(stored.m_name, jobName)) return &stored;
    }
    return nullptr;
  }

  static constexpr std::uint32_t kErrorFileNotFound = 2;
  std::vector<StoredJob> m_jobs;
  // Set to make saving fail after the old job of the name is gone, as the service's does when it
  // refuses a setting of the new one.
  HResult m_saveResult = kSucceeded;
  bool m_listable = true;
};
