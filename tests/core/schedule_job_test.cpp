// Scheduler jobs over a Task Scheduler in memory: saving (with its account and flag rules),
// loading, collecting a program's jobs, deleting; the robot's own job as the wizard creates it and
// as the task list finds it; and passwords left nowhere in freed memory.
#include <gtest/gtest.h>

#include <vector>

#include "schedule/robot_schedule.h"
#include "schedule_test_support.h"

namespace {

// The program whose jobs the tests save and look for. Several tests save it with other capitals to
// show that paths are compared without case.
constexpr char kProgram[] = "C:\\Tools\\Morvanta\\morvanta.exe";

// Every job built here has one daily trigger with interval 1 and all other trigger fields left at
// their defaults. That is why its text reads "starting 0-00-00".
SchedulerJob JobFor(const std::string& program, const std::string& parameters) {
  SchedulerJob job;
  job.m_applicationName = program;
  job.m_parameters = parameters;
  TaskTrigger trigger;
  trigger.m_type = TriggerType::kDaily;
  trigger.m_interval = 1;
  job.m_triggers.push_back(trigger);
  return job;
}

// After the name, Save takes whether to fail when the name exists and whether an account was
// given. An empty program or name fails before the service is called. Names match without case, so
// "JOB" replaces "Job". Asking to fail on an existing name returns the file-exists code and leaves
// "-a second" stored.
TEST(SchedulerJobTest, SaveRefusesAnEmptyNameOrProgramAndReplacesUnlessTold) {
  MemoryTaskScheduler scheduler;
  EXPECT_EQ(JobFor("", "-a x").Save(scheduler, "Job", false, false), kFailed);
  EXPECT_EQ(JobFor(kProgram, "-a x").Save(scheduler, "", false, false), kFailed);
  EXPECT_TRUE(scheduler.m_jobs.empty());

  ASSERT_EQ(JobFor(kProgram, "-a first").Save(scheduler, "Job", false, false), kSucceeded);
  ASSERT_EQ(JobFor(kProgram, "-a second").Save(scheduler, "JOB", false, false), kSucceeded);
  ASSERT_EQ(scheduler.m_jobs.size(), 1u);
  EXPECT_EQ(scheduler.m_jobs[0].m_job.m_parameters, "-a second");
  EXPECT_EQ(JobFor(kProgram, "-a third").Save(scheduler, "job", true, false),
            HResultFromWin32(kErrorFileExists));
  ASSERT_EQ(scheduler.m_jobs.size(), 1u);
  EXPECT_EQ(scheduler.m_jobs[0].m_job.m_parameters, "-a second");
}

TEST(SchedulerJobTest, TheAccountAndFlagsFollowTheSystemAndTheCallersChoice) {
  struct Case {
    const char* m_what;
    bool m_ntFamily;
    bool m_accountGiven;
    const char* m_account;
    JobAccount m_expected;
  };
  constexpr std::uint32_t kFlags = 0x0403;
  // Trace for "another account": on an NT system with a non-empty name, that account is saved with
  // its password and with the job's own flags. With no name and none given, the service's current
  // user "tester" is saved without a password and with flags 0x2001. An account given as empty
  // sets none, and without NT security no account is set, whatever was given.
  const Case cases[] = {
      {"current user", true, false, "", {true, "tester", false, 0x2001}},
      {"another account", true, false, "bob", {true, "bob", true, kFlags}},
      {"given account", true, true, "bob", {true, "bob", true, kFlags}},
      {"given as none", true, true, "", {false, "", false, kFlags}},
      {"no NT security", false, false, "", {false, "", false, 0x0402}},
      {"no NT security, an account", false, true, "bob", {false, "", false, 0x0402}},
  };
  for (const Case& c : cases) {
    MemoryTaskScheduler scheduler;
    SchedulerJob job = JobFor(kProgram, "-a x");
    job.m_ntFamily = c.m_ntFamily;
    job.m_accountName = c.m_account;
    job.m_password = SecretText("pass");
    job.m_taskFlags = c.m_ntFamily ? kFlags : 0x0402;
    ASSERT_EQ(job.Save(scheduler, "Job", false, c.m_accountGiven), kSucceeded) << c.m_what;
    const JobAccount& saved = scheduler.m_jobs.at(0).m_account;
    EXPECT_EQ(saved.m_set, c.m_expected.m_set) << c.m_what;
    EXPECT_EQ(saved.m_name, c.m_expected.m_name) << c.m_what;
    EXPECT_EQ(saved.m_withPassword, c.m_expected.m_withPassword) << c.m_what;
    EXPECT_EQ(saved.m_taskFlags, c.m_expected.m_taskFlags) << c.m_what;
  }
}

TEST(SchedulerJobTest, CollectFindsTheProgramsJobsWhateverTheCaseOfItsPath) {
  MemoryTaskScheduler scheduler;
  ASSERT_EQ(
      JobFor("C:\\TOOLS\\MORVANTA\\MORVANTA.EXE", "-a one").Save(scheduler, "One", false, false),
      kSucceeded);
  ASSERT_EQ(JobFor("C:\\Tools\\other.exe", "-a two").Save(scheduler, "Two", false, false),
            kSucceeded);
  ASSERT_EQ(JobFor(kProgram, "-a three").Save(scheduler, "Three", false, false), kSucceeded);
  SchedulerJobList list;
  // Collect empties the list first, so this leftover entry must not survive.
  list.m_jobs.push_back(SchedulerJob());  // whatever the list held goes
  ASSERT_TRUE(list.Collect(scheduler, kProgram));
  // Only One and Three run the program, One written in capitals. They come back in the service's
  // order, and each is marked valid.
  ASSERT_EQ(list.m_jobs.size(), 2u);
  EXPECT_EQ(list.m_jobs[0].m_jobName, "One");
  EXPECT_EQ(list.m_jobs[1].m_jobName, "Three");
  for (const SchedulerJob& job : list.m_jobs) EXPECT_EQ(job.m_valid, 1);
  EXPECT_EQ(list.m_jobs[1].TriggerText(0), "At 00:00 every day, starting 0-00-00");
  // A trigger index past the job's only trigger yields empty text.
  EXPECT_EQ(list.m_jobs[1].TriggerText(1), "");

  scheduler.m_listable = false;
  // When the service cannot list names, Collect reports failure and still leaves the list empty.
  // This holds even though this scheduler has pushed names before answering.
  EXPECT_FALSE(list.Collect(scheduler, kProgram));
  EXPECT_TRUE(list.m_jobs.empty());
}

// A job filled in by hand, not loaded, gives a zero next run time and no trigger text, although
// the service holds 2030 for its name. Only the record returned by Load asks the service.
TEST(SchedulerJobTest, ARecordNotLoadedHasNoTimesAndNoTriggerText) {
  MemoryTaskScheduler scheduler;
  SchedulerJob job = JobFor(kProgram, "-a x");
  ASSERT_EQ(job.Save(scheduler, "Job", false, false), kSucceeded);
  scheduler.m_jobs[0].m_nextRun.m_year = 2030;
  job.m_jobName = "Job";
  EXPECT_EQ(job.NextRunTime(scheduler).m_year, 0);
  EXPECT_EQ(job.TriggerText(0), "");
  EXPECT_EQ(SchedulerJob::Load(scheduler, "Job").NextRunTime(scheduler).m_year, 2030);
}

TEST(SchedulerJobTest, DeleteRefusesAnEmptyNameAndPassesOnTheServicesAnswer) {
  MemoryTaskScheduler scheduler;
  ASSERT_EQ(JobFor(kProgram, "-a x").Save(scheduler, "Job", false, false), kSucceeded);
  EXPECT_EQ(DeleteSchedulerJob(scheduler, ""), kFailed);
  // Names match without case. Once the job is gone, deleting or editing the same name passes on
  // the service's not-found answer.
  EXPECT_EQ(DeleteSchedulerJob(scheduler, "job"), kSucceeded);
  EXPECT_TRUE(scheduler.m_jobs.empty());
  EXPECT_NE(DeleteSchedulerJob(scheduler, "Job"), kSucceeded);
  EXPECT_NE(EditSchedulerJob(scheduler, "Job", nullptr), kSucceeded);
}

// RunsRobot compares whatever follows the first space with the robot's name, without case, and the
// switch itself is not checked. A missing name fails, as does a trailing space, and so does no
// space after the switch, since "-aHello Notepad" leaves just "Notepad".
TEST(RobotScheduleTest, AJobRunsTheRobotItsParametersNameAfterTheSwitch) {
  struct Case {
    const char* m_parameters;
    bool m_runs;
  };
  const Case cases[] = {
      {"-a Hello Notepad", true},
      {"-A HELLO notepad", true},
      {"/x hello notepad", true},  // the switch is not read
      {"-a Hello", false},
      {"-a Hello Notepad ", false},
      {"-aHello Notepad", false},
      {"-a", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunsRobot(JobFor(kProgram, c.m_parameters), "hello notepad"), c.m_runs)
        << c.m_parameters;
  }
}

class RobotScheduleRowTest : public ::testing::Test {
 protected:
  // Names the jobs Job 0, Job 1 and so on by how many are stored, so each save adds a job rather
  // than replacing one.
  void Save(const std::string& program, const std::string& robot, TriggerType type) {
    SchedulerJob job = JobFor(program, RobotJobParameters(robot));
    job.m_triggers[0].m_type = type;
    ASSERT_EQ(
        job.Save(m_scheduler, "Job " + std::to_string(m_scheduler.m_jobs.size()), false, false),
        kSucceeded);
  }

  MemoryTaskScheduler m_scheduler;
};

// Trace: job 0 runs another program and job 1 another robot. Job 2 is the first with this program
// and the robot's name without case, so it gives the row, although job 3 also matches. Its weekly
// trigger has no days ticked, hence "every no day". Its next run is the date set here, and with no
// last run the last run reads "Never".
TEST_F(RobotScheduleRowTest, TheFirstJobOfThisProgramForTheRobotGivesTheRow) {
  Save("C:\\other.exe", "Hello", TriggerType::kDaily);
  Save(kProgram, "Goodbye", TriggerType::kDaily);
  Save(kProgram, "HELLO", TriggerType::kWeekly);
  Save("c:\\tools\\morvanta\\MORVANTA.exe", "hello", TriggerType::kOnce);
  m_scheduler.m_jobs[2].m_nextRun = At(2030, 1, 4, 9, 30);

  const std::optional<TaskListRow> row = FindRobotSchedule(m_scheduler, kProgram, "Hello");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->m_jobName, m_scheduler.m_jobs[2].m_name);
  EXPECT_EQ(row->m_description, "At 00:00 every no day of every week, starting 0-00-00");
  EXPECT_EQ(row->m_nextRun, "Friday, January 04, 2030  09:30:00");
  EXPECT_EQ(row->m_lastRun, "Never");
  EXPECT_FALSE(FindRobotSchedule(m_scheduler, kProgram, "Other").has_value());
}

// For startup and logon triggers the next-run text names the event. A once job with no next run
// time shows "Never".
TEST_F(RobotScheduleRowTest, EventJobsShowTheirEventAsTheNextRun) {
  Save(kProgram, "Starts", TriggerType::kAtSystemStart);
  Save(kProgram, "Logs", TriggerType::kAtLogon);
  Save(kProgram, "Once", TriggerType::kOnce);
  EXPECT_EQ(FindRobotSchedule(m_scheduler, kProgram, "Starts")->m_nextRun, "Next startup");
  EXPECT_EQ(FindRobotSchedule(m_scheduler, kProgram, "Logs")->m_nextRun, "Next logon");
  EXPECT_EQ(FindRobotSchedule(m_scheduler, kProgram, "Once")->m_nextRun, "Never");
}

class CreateRobotJobTest : public ::testing::Test {
 protected:
  // Every job here is created for robot "My Robot" with JobFor's daily trigger; the tests vary
  // only the account.
  RobotJobResult Create(const ScheduleAccount& account) {
    return CreateRobotJob(m_scheduler, "My Robot", kProgram, "C:\\Work", account, m_trigger);
  }

  MemoryTaskScheduler m_scheduler;
  TaskTrigger m_trigger = JobFor("", "").m_triggers[0];
};

// The job name joins a fixed prefix, the robot's name and ".job", and the parameters are the
// switch followed by the name. With no other account, the current user is saved without a
// password, with flags 0x2001 on the account and 0x2403 on the job.
TEST_F(CreateRobotJobTest, TheCurrentAccountRunsTheRobotWhileTheUserIsLoggedOn) {
  ASSERT_EQ(Create(ScheduleAccount()).m_outcome, RobotJobResult::Outcome::kCreated);
  ASSERT_EQ(m_scheduler.m_jobs.size(), 1u);
  const MemoryTaskScheduler::StoredJob& stored = m_scheduler.m_jobs[0];
  EXPECT_EQ(stored.m_name, "Morvanta_My Robot.job");
  EXPECT_EQ(stored.m_job.m_applicationName, kProgram);
  EXPECT_EQ(stored.m_job.m_parameters, "-a My Robot");
  EXPECT_EQ(stored.m_job.m_workingDirectory, "C:\\Work");
  EXPECT_EQ(stored.m_job.m_taskFlags, 0x2403u);
  ASSERT_EQ(stored.m_job.m_triggers.size(), 1u);
  EXPECT_TRUE(stored.m_job.m_triggers[0] == m_trigger);
  EXPECT_EQ(stored.m_account.m_name, "tester");
  EXPECT_FALSE(stored.m_account.m_withPassword);
  EXPECT_EQ(stored.m_account.m_taskFlags, 0x2001u);
}

// Passwords are compared with case, so "secret" and "Secret" differ and nothing is saved. Creating
// the job again replaces the robot's own job, which leaves one.
TEST_F(CreateRobotJobTest, AnotherAccountNeedsTheSamePasswordTwice) {
  ScheduleAccount account;
  account.m_otherAccount = true;
  account.m_userName = "bob";
  account.m_password = SecretText("secret");
  account.m_confirmation = SecretText("Secret");
  EXPECT_EQ(Create(account).m_outcome, RobotJobResult::Outcome::kPasswordsDiffer);
  EXPECT_TRUE(m_scheduler.m_jobs.empty());

  account.m_confirmation = SecretText("secret");
  ASSERT_EQ(Create(account).m_outcome, RobotJobResult::Outcome::kCreated);
  ASSERT_EQ(Create(account).m_outcome, RobotJobResult::Outcome::kCreated);  // replaces its own job
  ASSERT_EQ(m_scheduler.m_jobs.size(), 1u);
  const MemoryTaskScheduler::StoredJob& stored = m_scheduler.m_jobs[0];
  EXPECT_EQ(stored.m_job.m_accountName, "bob");
  EXPECT_EQ(stored.m_job.m_password.Text(), "secret");
  EXPECT_TRUE(stored.m_account.m_withPassword);
  EXPECT_EQ(stored.m_account.m_taskFlags, 0x0403u);
}

TEST_F(CreateRobotJobTest, AFailedSaveIsReportedWithTheServicesResult) {
  // The save fails after the old job of that name has been removed. The service's result is passed
  // back for the message.
  m_scheduler.m_saveResult = HResultFromWin32(5);
  const RobotJobResult result = Create(ScheduleAccount());
  EXPECT_EQ(result.m_outcome, RobotJobResult::Outcome::kSaveFailed);
  EXPECT_EQ(result.m_saveResult, HResultFromWin32(5));
}

TEST(SecretTextTest, WipingOverwritesTheWholeStorage) {
  std::string text = "a password long enough to live outside the string object";
  // Shrinking keeps the longer text's buffer, so the bytes beyond the new size still hold the rest
  // of the password. WipeText must clear the whole capacity without reallocating, and the
  // unchanged data pointer checks the latter.
  text.resize(20);
  const char* storage = text.data();
  const std::size_t capacity = text.capacity();
  WipeText(text);
  EXPECT_TRUE(text.empty());
  ASSERT_EQ(text.data(), storage);
  for (std::size_t i = 0; i < capacity; ++i) ASSERT_EQ(storage[i], '\0') << i;
}

}  // namespace
