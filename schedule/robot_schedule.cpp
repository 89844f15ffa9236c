// The robot's job: how the wizard saves it and how the task list finds it.
#include "schedule/robot_schedule.h"

#include <cstdio>

#include "base/text_util.h"

namespace {

// The job name is this prefix, then the robot name, then the extension; RobotJobName puts them
// together.
constexpr char kJobNamePrefix[] = "Morvanta_";
constexpr char kJobNameExtension[] = ".job";
constexpr char kRunSwitch[] = "-a ";
// `sizeof` counts the terminating null, so this is the switch's length without it, the three
// characters RunsRobot skips.
constexpr std::size_t kRunSwitchLength = sizeof kRunSwitch - 1;
constexpr char kNextStartup[] = "Next startup";
constexpr char kNextLogon[] = "Next logon";
// Every wizard job gets these flags; a job under the user's own account also gets the
// logged-on-only flag.
constexpr std::uint32_t kWizardTaskFlags =
    kTaskFlagInteractive | kTaskFlagDeleteWhenDone | kTaskFlagRunIfConnectedToInternet;
// The high word of a system error code wrapped as a result; SaveFailureText compares the result's
// top 16 bits against it.
constexpr std::uint32_t kWin32Facility = 0x80070000;

}  // namespace

std::string RobotJobName(const std::string& robotName) {
  return kJobNamePrefix + robotName + kJobNameExtension;
}

std::string RobotJobParameters(const std::string& robotName) { return kRunSwitch + robotName; }

bool RunsRobot(const SchedulerJob& job, const std::string& robotName) {
  // The size test comes before the strip, so a shorter parameter text is a plain mismatch; for
  // example, "-a Backup" matches the robot "backup".
  return job.m_parameters.size() >= kRunSwitchLength &&
         EqualsNoCase(StripKey(job.m_parameters, kRunSwitchLength), robotName);
}

std::optional<TaskListRow> FindRobotSchedule(TaskScheduler& scheduler,
                                             const std::string& programPath,
                                             const std::string& robotName) {
  SchedulerJobList jobs;
  jobs.Collect(scheduler, programPath);
  for (const SchedulerJob& job : jobs.m_jobs) {
    // Only the first matching job gives a row; later jobs for the same robot are not looked at.
    if (!RunsRobot(job, robotName)) continue;
    TaskListRow row;
    row.m_jobName = job.m_jobName;
    row.m_description = job.TriggerText(0);
    // The next run time is read from the scheduler even when the trigger kind replaces it with a
    // fixed text.
    row.m_nextRun = NextRunText(job, job.NextRunTime(scheduler));
    row.m_lastRun = FormatRunTime(job.LastRunTime(scheduler));
    return row;
  }
  return std::nullopt;
}

std::string NextRunText(const SchedulerJob& job, const DateTime& nextRun) {
  if (!job.m_triggers.empty()) {
    // Only the first trigger decides; a job with no triggers falls through to FormatRunTime.
    if (job.m_triggers.front().m_type == TriggerType::kAtSystemStart) return kNextStartup;
    if (job.m_triggers.front().m_type == TriggerType::kAtLogon) return kNextLogon;
  }
  return FormatRunTime(nextRun);
}

RobotJobResult CreateRobotJob(TaskScheduler& scheduler, const std::string& robotName,
                              const std::string& programPath, const std::string& workingDirectory,
                              const ScheduleAccount& account, const TaskTrigger& trigger) {
  RobotJobResult result;
  // The passwords are compared only for another account; a mismatch returns before any job is
  // built, and `m_saveResult` stays kSucceeded.
  if (account.m_otherAccount && account.m_password.Text() != account.m_confirmation.Text()) {
    result.m_outcome = RobotJobResult::Outcome::kPasswordsDiffer;
    return result;
  }
  SchedulerJob job;
  job.m_applicationName = programPath;
  job.m_parameters = RobotJobParameters(robotName);
  job.m_workingDirectory = workingDirectory;
  job.m_taskFlags = kWizardTaskFlags;
  if (account.m_otherAccount) {
    job.m_accountName = account.m_userName;
    job.m_password = account.m_password;
  } else {
    // Under the user's own account, no account name or password is set, and the job runs only
    // while the user is logged on.
    job.m_taskFlags |= kTaskFlagRunOnlyIfLoggedOn;
  }
  job.m_triggers.push_back(trigger);
  result.m_saveResult = job.Save(scheduler, RobotJobName(robotName), false, false);
  // On success, the outcome stays kCreated.
  if (result.m_saveResult != kSucceeded) result.m_outcome = RobotJobResult::Outcome::kSaveFailed;
  return result;
}

std::string SaveFailureText(HResult result, const std::string& systemText) {
  const auto code = static_cast<std::uint32_t>(result);
  char text[32];
  // For example, 0x80070005 masked to its low word prints as "5"; any other result prints as eight
  // hexadecimal digits.
  if ((code & 0xFFFF0000u) == kWin32Facility)
    std::snprintf(text, sizeof text, "%u", code & 0xFFFFu);
  else
    std::snprintf(text, sizeof text, "0x%08X", code);
  return std::string("Error code: ") + text + "\n\n" + systemText;
}
