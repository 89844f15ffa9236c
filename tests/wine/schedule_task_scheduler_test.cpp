// The scheduler jobs against the system's own Task Scheduler (Wine's under test): a robot's job
// saved, collected back by its program path in another letter case, its run times and trigger
// read, replaced and deleted; the robot's row in the task list for an event job; and saving that
// must fail. The jobs are named after this process and removed afterwards, and their triggers lie
// far in the future, so nothing ever runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "schedule/robot_schedule.h"
#include "schedule/task_scheduler_win32.h"

namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(toupper(c)); });
  return text;
}

class ScheduleTaskSchedulerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::string& name : {JobName(), std::string("Plain ") + JobName()})
      DeleteSchedulerJob(m_scheduler, name);
  }

  std::string Robot() const { return "Wine Test " + std::to_string(GetCurrentProcessId()); }
  std::string JobName() const { return RobotJobName(Robot()); }
  std::string Program() const { return "C:\\Morvanta Test\\" + Robot() + "\\morvanta.exe"; }

  // The robot's job as the wizard makes it, with `trigger`.
  SchedulerJob RobotJob(const TaskTrigger& trigger) const {
    SchedulerJob job;
    job.m_applicationName = Program();
    job.m_parameters = RobotJobParameters(Robot());
    job.m_workingDirectory = "C:\\windows";
    job.m_taskFlags = 0x2403;
    job.m_triggers.push_back(trigger);
    return job;
  }

  // Weekly on Monday and Friday at 09:30 from Tuesday, January 3, 2090.
  static TaskTrigger FarWeekly() {
    TaskTrigger trigger;
    trigger.m_type = TriggerType::kWeekly;
    trigger.m_beginYear = 2090;
    trigger.m_beginMonth = 1;
    trigger.m_beginDay = 3;
    trigger.m_startHour = 9;
    trigger.m_startMinute = 30;
    trigger.m_interval = 1;
    trigger.m_daysOfTheWeek = 0x22;
    return trigger;
  }

  std::vector<SchedulerJob> Collected() {
    SchedulerJobList list;
    EXPECT_TRUE(list.Collect(m_scheduler, Upper(Program())));
    return list.m_jobs;
  }

  ComTaskScheduler m_scheduler;
};

TEST_F(ScheduleTaskSchedulerTest, AJobIsSavedFoundReplacedAndDeleted) {
  ASSERT_EQ(RobotJob(FarWeekly()).Save(m_scheduler, JobName(), false, false), kSucceeded);
  std::vector<SchedulerJob> jobs = Collected();
  ASSERT_EQ(jobs.size(), 1u);
  const SchedulerJob& job = jobs[0];
  EXPECT_EQ(job.m_valid, 1);
  EXPECT_EQ(Upper(job.m_applicationName), Upper(Program()));
  EXPECT_EQ(job.m_parameters, "-a " + Robot());
  EXPECT_EQ(job.m_workingDirectory, "C:\\windows");
  EXPECT_EQ(job.m_taskFlags, 0x2001u);  // the current user's job: only while logged on, interactive
  ASSERT_EQ(job.m_triggers.size(), 1u);
  EXPECT_TRUE(job.m_triggers[0] == FarWeekly()) << job.TriggerText(0);
  EXPECT_EQ(job.TriggerText(0), "At 09:30 every Mon, Fri of every week, starting January 03, 2090");
  EXPECT_EQ(FormatRunTime(job.NextRunTime(m_scheduler)), "Friday, January 06, 2090  09:30:00");
  EXPECT_EQ(FormatRunTime(job.LastRunTime(m_scheduler)), "Never");

  EXPECT_EQ(RobotJob(FarWeekly()).Save(m_scheduler, job.m_jobName, true, false),
            HResultFromWin32(kErrorFileExists));
  SchedulerJob replacement = RobotJob(FarWeekly());
  replacement.m_parameters += " again";
  ASSERT_EQ(replacement.Save(m_scheduler, job.m_jobName, false, false), kSucceeded);
  jobs = Collected();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].m_parameters, "-a " + Robot() + " again");

  EXPECT_EQ(DeleteSchedulerJob(m_scheduler, jobs[0].m_jobName), kSucceeded);
  EXPECT_TRUE(Collected().empty());
  EXPECT_NE(DeleteSchedulerJob(m_scheduler, jobs[0].m_jobName), kSucceeded);
}

TEST_F(ScheduleTaskSchedulerTest, AnEventJobShowsItsEventInTheTaskList) {
  TaskTrigger logon;
  logon.m_type = TriggerType::kAtLogon;
  logon.m_beginYear = 2090;
  logon.m_beginMonth = 1;
  logon.m_beginDay = 3;
  ASSERT_EQ(RobotJob(logon).Save(m_scheduler, JobName(), false, false), kSucceeded);
  SchedulerJob other = RobotJob(FarWeekly());
  other.m_parameters = "-a " + Robot() + " 2";  // another robot's job of the same program
  ASSERT_EQ(other.Save(m_scheduler, "Plain " + JobName(), false, false), kSucceeded);

  const std::optional<TaskListRow> row =
      FindRobotSchedule(m_scheduler, Upper(Program()), Upper(Robot()));
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->m_description, "Run at user logon");
  EXPECT_EQ(row->m_nextRun, "Next logon");
  EXPECT_EQ(row->m_lastRun, "Never");
  EXPECT_EQ(DeleteSchedulerJob(m_scheduler, row->m_jobName), kSucceeded);
  EXPECT_FALSE(FindRobotSchedule(m_scheduler, Program(), Robot()).has_value());
}

TEST_F(ScheduleTaskSchedulerTest, ASaveThatCannotBeDoneLeavesNoJob) {
  SchedulerJob noProgram = RobotJob(FarWeekly());
  noProgram.m_applicationName.clear();
  EXPECT_EQ(noProgram.Save(m_scheduler, JobName(), false, false), kFailed);
  TaskTrigger nonsense = FarWeekly();
  nonsense.m_beginMonth = 13;
  EXPECT_NE(RobotJob(nonsense).Save(m_scheduler, JobName(), false, false), kSucceeded);
  EXPECT_TRUE(Collected().empty());
  // A job that is not there reads as a record with its name only.
  const SchedulerJob missing = SchedulerJob::Load(m_scheduler, JobName());
  EXPECT_EQ(missing.m_valid, 1);
  EXPECT_EQ(missing.m_jobName, JobName());
  EXPECT_TRUE(missing.m_applicationName.empty());
  EXPECT_EQ(missing.NextRunTime(m_scheduler).m_year, 0);
}

}  // namespace
