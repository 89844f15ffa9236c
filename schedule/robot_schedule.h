// A robot's schedule: the one job the schedule wizard gives a robot (its name, program,
// parameters, account and trigger), and finding that job again among the program's jobs for the
// task list. Runs over the TaskScheduler the caller owns; user-interface thread.
#pragma once

#include <optional>
#include <string>

#include "schedule/scheduler_job.h"

// "Morvanta_<robot name>.job" and "-a <robot name>": the command line that runs one robot.
std::string RobotJobName(const std::string& robotName);
std::string RobotJobParameters(const std::string& robotName);

// Whether the job's parameters, after their first three characters (the "-a " switch, whatever
// they hold), name the robot, compared without case.
bool RunsRobot(const SchedulerJob& job, const std::string& robotName);

// One row of the task list.
struct TaskListRow {
  std::string m_jobName;
  std::string m_description;  // the text of the job's first trigger
  std::string m_nextRun;
  std::string m_lastRun;
};

// The row of the first of the program's jobs that runs the robot; none when no job does.
std::optional<TaskListRow> FindRobotSchedule(TaskScheduler& scheduler,
                                             const std::string& programPath,
                                             const std::string& robotName);

// The next run as the task list shows it: "Next startup" and "Next logon" for jobs started by
// those events, which have no next time; otherwise FormatRunTime.
std::string NextRunText(const SchedulerJob& job, const DateTime& nextRun);

// The wizard's account page.
struct ScheduleAccount {
  bool m_otherAccount = false;  // "Run this task using another account:"
  std::string m_userName;
  SecretText m_password;
  SecretText m_confirmation;
};

struct RobotJobResult {
  enum class Outcome { kCreated, kPasswordsDiffer, kSaveFailed } m_outcome = Outcome::kCreated;
  HResult m_saveResult = kSucceeded;
};

// Saves the robot's job, replacing any job of its name: the program with the robot's parameters,
// started in `workingDirectory`, under the chosen account, with `trigger`. Another account's
// password must match its confirmation, or nothing is saved.
RobotJobResult CreateRobotJob(TaskScheduler& scheduler, const std::string& robotName,
                              const std::string& programPath, const std::string& workingDirectory,
                              const ScheduleAccount& account, const TaskTrigger& trigger);

// What the wizard says when saving failed: "Error code: " and the code (the system error for a
// system error's result, the whole result in hexadecimal for the others), a blank line and the
// system's text for it.
std::string SaveFailureText(HResult result, const std::string& systemText);
