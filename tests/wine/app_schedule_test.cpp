// End-to-end tests of Schedule under Wine, against Wine's own Task Scheduler: the wizard saves a
// weekly job for the selected robot, Schedule then shows that job in the task list, whose Delete
// removes it, and Schedule opens the wizard again; the log-on choice skips to the account page,
// and an account whose password and confirmation differ is refused with nothing saved.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app_fixture.h"
#include "res/main_dlg_ids.h"
#include "res/schedule_wizard_ids.h"
#include "res/task_list_dlg_ids.h"
#include "schedule/robot_schedule.h"
#include "schedule/task_scheduler_win32.h"

namespace {

// Answer waits for a window showing exactly this text, so it has to match the program's wording
// word for word.
constexpr char kNoPropertySheet[] =
    "This system's Task Scheduler cannot show the settings of a scheduled robot. To change the "
    "schedule, delete it "
    "and schedule the robot again.";
constexpr char kPasswordsDiffer[] =
    "The password and its confirmation are not the same. Please type the password again in both "
    "boxes.";

// The page of the wizard that is shown: its one visible child dialog.
HWND VisiblePage(HWND wizard) {
  // Walks the wizard's child dialogs of class "#32770" and takes the first visible one as the
  // current page; it returns nullptr when none is visible, as can happen while pages switch.
  for (HWND child = FindWindowExA(wizard, nullptr, "#32770", nullptr); child != nullptr;
       child = FindWindowExA(wizard, child, "#32770", nullptr)) {
    if (IsWindowVisible(child)) return child;
  }
  return nullptr;
}

// Waits until the shown page is the one with a control showing `text`.
HWND WaitForPageShowing(HWND wizard, int controlId, const std::string& text) {
  HWND page = nullptr;
  // Polls so the page switch after Next has time to finish; the result of WaitUntil is not
  // checked, so the caller gets the last page looked at.
  driver::WaitUntil([&] {
    page = VisiblePage(wizard);
    return page != nullptr && driver::ControlText(page, controlId) == text;
  });
  return page;
}

bool Click(HWND dialog, int controlId) {
  // Clicks through BM_CLICK; true only when Send returned a value.
  return driver::Send(GetDlgItem(dialog, controlId), BM_CLICK, 0, 0).has_value();
}

bool IsNextEnabled(HWND wizard) {
  // The Next button is looked up on the wizard, not on the page, so it works whichever page is
  // shown.
  return IsWindowEnabled(GetDlgItem(wizard, IDC_WIZARD_NEXT)) != FALSE;
}

class AppSchedule : public AppFixture {
 protected:
  // Writes a one-step robot, starts the first instance, waits until the robot is row 0 of the
  // robot list, then selects and focuses that row so Schedule acts on it.
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(
        m_sandbox.WriteScriptFile(m_robot + ".txt", RobotFile{m_robot, {"WAIT(1)"}}.Text()));
    StartFirst();
    driver::ListView rows(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
    ASSERT_TRUE(driver::WaitUntil([&] { return rows.RowOf(m_robot) == 0; }));
    ASSERT_TRUE(rows.SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  }

  // Deletes the robot's job even when the test already did, so a failed test leaves no job behind
  // in the scheduler.
  void TearDown() override { DeleteSchedulerJob(m_scheduler, RobotJobName(m_robot)); }

  std::vector<SchedulerJob> RobotJobs() {
    SchedulerJobList list;
    // An empty list means no job for the robot's program was found; a failed Collect counts as a
    // test failure.
    EXPECT_TRUE(list.Collect(m_scheduler, m_sandbox.PathOf("morvanta.exe")));
    return list.m_jobs;
  }

  // One Schedule button opens the wizard while the robot has no job and the task list once it has
  // one; the caption picks which window to wait for.
  HWND Schedule(const std::string& caption) {
    if (!driver::PressButton(m_main, IDC_SCHEDULE)) return nullptr;
    return driver::WaitForWindow({caption, "#32770", m_first->Id(), true});
  }
  HWND OpenWizard() { return Schedule("Schedule Robot"); }
  HWND OpenTaskList() { return Schedule("Dialog"); }

  // Presses OK on the message box showing `text`.
  void Answer(const std::string& text) {
    // After OK, waits until no window shows the text, so the next step doesn't race a box that is
    // still closing.
    HWND box = driver::WaitForWindowShowing(m_first->Id(), text);
    ASSERT_NE(box, nullptr) << text;
    ASSERT_TRUE(driver::PressButton(box, IDOK));
    ASSERT_TRUE(driver::WaitUntil(
        [&] { return driver::FindWindowShowing(m_first->Id(), text) == nullptr; }));
  }

  void ExpectCloses(HWND dialog) {
    EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindow(dialog); }));
  }

  // Sets a time picker of the page to 09:30.
  void PickHalfPastNine(HWND page) {
    // Starts from today's local date so only the time changes; the SYSTEMTIME is copied into the
    // first instance because DTM_SETSYSTEMTIME's pointer is read in the receiving process.
    SYSTEMTIME time = {};
    GetLocalTime(&time);
    time.wHour = 9;
    time.wMinute = 30;
    time.wSecond = 0;
    driver::RemoteMemory memory(m_first->Id());
    ASSERT_TRUE(memory.Write(&time, sizeof time));
    ASSERT_TRUE(
        driver::Send(GetDlgItem(page, IDC_START_TIME), DTM_SETSYSTEMTIME, GDT_VALID, memory.At()));
  }

  // The process id keeps this run's robot and job names apart from those of other runs; TearDown
  // deletes the job of this name.
  const std::string m_robot = "Scheduled " + std::to_string(GetCurrentProcessId());
  ComTaskScheduler m_scheduler;
};

TEST_F(AppSchedule, TheWizardSavesTheJobAndTheTaskListShowsAndDeletesIt) {
  // With no job yet, Schedule opens the wizard rather than the task list.
  ASSERT_TRUE(RobotJobs().empty());
  HWND wizard = OpenWizard();
  ASSERT_NE(wizard, nullptr);
  // The first page has nothing to go back to.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(wizard, IDC_WIZARD_BACK)));
  HWND page = WaitForPageShowing(wizard, IDC_KIND_WEEKLY, "Weekly");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Click(page, IDC_KIND_WEEKLY));
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_NEXT));

  page = WaitForPageShowing(wizard, IDC_MONDAY, "Monday");
  ASSERT_NE(page, nullptr);
  // Next stays disabled until at least one day is ticked.
  EXPECT_FALSE(IsNextEnabled(wizard));  // no day yet
  PickHalfPastNine(page);
  ASSERT_TRUE(Click(page, IDC_MONDAY));
  ASSERT_TRUE(Click(page, IDC_FRIDAY));
  ASSERT_TRUE(driver::WaitUntil([&] { return IsNextEnabled(wizard); }));
  // Read before Finish, so the trigger's begin year and month compare with the day the job is
  // saved.
  SYSTEMTIME today = {};
  GetLocalTime(&today);
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_NEXT));
  ASSERT_NE(WaitForPageShowing(wizard, IDC_CURRENT_ACCOUNT,
                               "Run this task using current Windows account"),
            nullptr);
  // The account page is the last one, so Next reads "Finish".
  EXPECT_EQ(driver::ControlText(wizard, IDC_WIZARD_NEXT), "Finish");
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_NEXT));
  ExpectCloses(wizard);

  std::vector<SchedulerJob> jobs = RobotJobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].m_parameters, "-a " + m_robot);
  ASSERT_EQ(jobs[0].m_triggers.size(), 1u);
  const TaskTrigger& trigger = jobs[0].m_triggers[0];
  EXPECT_EQ(trigger.m_type, TriggerType::kWeekly);
  EXPECT_EQ(trigger.m_interval, 1);
  // Monday (0x02) and Friday (0x20) together give 0x22.
  EXPECT_EQ(trigger.m_daysOfTheWeek, 0x22);
  EXPECT_EQ(trigger.m_startHour, 9);
  EXPECT_EQ(trigger.m_startMinute, 30);
  EXPECT_EQ(trigger.m_beginYear, today.wYear);
  EXPECT_EQ(trigger.m_beginMonth, today.wMonth);
  const std::string nextRun = FormatRunTime(jobs[0].NextRunTime(m_scheduler));
  // A weekly trigger that begins today always has a next run.
  EXPECT_NE(nextRun, "Never");

  HWND taskList = OpenTaskList();
  ASSERT_NE(taskList, nullptr);
  driver::ListView rows(GetDlgItem(taskList, IDC_TASK_LIST), m_first->Id());
  ASSERT_EQ(rows.RowCount(), 1);
  EXPECT_EQ(rows.Text(0, 0), jobs[0].TriggerText(0));
  EXPECT_EQ(rows.Text(0, 1), nextRun);
  EXPECT_EQ(rows.Text(0, 2), "Never");
  // Wine's Task Scheduler has no property sheet for a job.
  ASSERT_TRUE(driver::PressButton(taskList, IDC_TASK_MODIFY));
  Answer(kNoPropertySheet);
  ASSERT_TRUE(driver::PressButton(taskList, IDC_TASK_DELETE));
  // Delete empties the list and removes the job from the scheduler.
  ASSERT_TRUE(driver::WaitUntil([&] { return rows.RowCount() == 0; }));
  EXPECT_TRUE(RobotJobs().empty());
  ASSERT_TRUE(driver::PressButton(taskList, IDOK));
  ExpectCloses(taskList);

  // With the job gone, Schedule opens the wizard again, and Cancel saves nothing.
  wizard = OpenWizard();
  ASSERT_NE(wizard, nullptr);
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_CANCEL));
  ExpectCloses(wizard);
  EXPECT_TRUE(RobotJobs().empty());
}

TEST_F(AppSchedule, LogOnSkipsToTheAccountPageAndDifferentPasswordsSaveNothing) {
  HWND wizard = OpenWizard();
  ASSERT_NE(wizard, nullptr);
  HWND page = WaitForPageShowing(wizard, IDC_KIND_AT_LOGON, "When I log on");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Click(page, IDC_KIND_AT_LOGON));
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_NEXT));
  // The log-on kind needs no day or time, so Next goes straight to the account page.
  page = WaitForPageShowing(wizard, IDC_OTHER_ACCOUNT, "Run this task using another account:");
  ASSERT_NE(page, nullptr);
  // The password box stays disabled while the current account is chosen.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_PASSWORD)));
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_BACK));
  ASSERT_NE(WaitForPageShowing(wizard, IDC_KIND_AT_LOGON, "When I log on"), nullptr);
  // Back from the account page turns "Finish" into "Next >" again.
  EXPECT_EQ(driver::ControlText(wizard, IDC_WIZARD_NEXT), "Next >");
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_NEXT));
  page = WaitForPageShowing(wizard, IDC_OTHER_ACCOUNT, "Run this task using another account:");
  ASSERT_NE(page, nullptr);

  ASSERT_TRUE(Click(page, IDC_OTHER_ACCOUNT));
  ASSERT_TRUE(
      driver::WaitUntil([&] { return IsWindowEnabled(GetDlgItem(page, IDC_PASSWORD)) != FALSE; }));
  // The confirmation differs from the password by one letter, which is enough to be refused.
  const struct {
    int m_id;
    const char* m_text;
  } typed[] = {
      {IDC_USER_NAME, "someone"}, {IDC_PASSWORD, "secret"}, {IDC_CONFIRM_PASSWORD, "secrets"}};
  for (const auto& box : typed) {
    ASSERT_TRUE(driver::Send(GetDlgItem(page, box.m_id), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(box.m_text)));
  }
  ASSERT_TRUE(driver::PressButton(wizard, IDC_WIZARD_NEXT));
  // The refusal shows the box and keeps the wizard open; the scheduler gets no job.
  Answer(kPasswordsDiffer);
  EXPECT_TRUE(IsWindowVisible(wizard));
  EXPECT_TRUE(RobotJobs().empty());
  ASSERT_TRUE(driver::PressButton(wizard, IDCANCEL));
  ExpectCloses(wizard);
}

}  // namespace
