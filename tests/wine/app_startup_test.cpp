// End-to-end start-up tests: single instance, the run switch, forwarding to the running instance
// (a hung one included), the records of runs that do not start, the tray's commands and the quit
// paths, driven through the test driver under Wine.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/main_dlg.h"
#include "app/tray_icon.h"
#include "app/robot_app.h"
#include "driver/driver.h"
#include "res/tray_menu_ids.h"
#include "runner/run_history.h"
#include "wine/app_fixture.h"

namespace {

constexpr char kNotFound[] = "Can not find the robot scheduled to run.";
// A quitting program ends at once; this bound leaves room for a loaded machine only.
constexpr driver::Milliseconds kQuitBound{1500};
constexpr char kQuitQuestion[] =
    "You will not be able to run robots by hotkey if you quit Morvanta.\nYou can run Morvanta in "
    "system tray "
    "by right click tray icon and select 'Hide Morvanta'.\n\nAre you sure you want to quit "
    "Morvanta?";

class AppStartup : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // Robots whose one statement needs no built-in: they run cleanly.
    for (const char* name : {"Alpha", "Hello World", "Zulu"}) {
      ASSERT_TRUE(m_sandbox.WriteScriptFile(std::string(name) + ".txt",
                                            RobotFile{name, {"$x = 1"}}.Text()));
    }
  }

  // The newest record of the run history; it must be there.
  RunRecord NewestRecord() {
    const std::vector<RunRecord> records = m_history.ReadNewestFirst();
    EXPECT_FALSE(records.empty());
    return records.empty() ? RunRecord{} : records.front();
  }

  void ExpectNewestRecord(const std::string& robot, RunOutcome outcome) {
    const RunRecord record = NewestRecord();
    EXPECT_EQ(record.m_robot, robot);
    EXPECT_EQ(record.m_trigger, RunTrigger::kCommandLine);
    EXPECT_EQ(RunOutcomeText(record.m_outcome), std::string(RunOutcomeText(outcome)));
  }

  RunHistory m_history{m_sandbox.PathOf("runs")};
};

// Stands for a running instance that hangs: the single-instance mark and a main window whose
// thread takes no message.
class HungInstance {
 public:
  HungInstance()
      : m_mutex(CreateMutexA(nullptr, FALSE, "Morvanta Mutex")),
        m_release(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    m_thread = std::thread([this] {
      m_window = CreateWindowExA(0, "STATIC", "Morvanta", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
      m_created = true;
      WaitForSingleObject(m_release, INFINITE);
      DestroyWindow(m_window);
    });
  }
  ~HungInstance() {
    SetEvent(m_release);
    m_thread.join();
    CloseHandle(m_release);
    CloseHandle(m_mutex);
  }
  bool Ready() {
    return driver::WaitUntil([this] { return m_created.load(); }) && m_window != nullptr;
  }

 private:
  HANDLE m_mutex;
  HANDLE m_release;
  std::atomic<bool> m_created{false};
  HWND m_window = nullptr;
  std::thread m_thread;
};

TEST_F(AppStartup, TrayShowsHidesAndExitsWithoutAsking) {
  StartFirst();
  TrayCommand(ID_TRAY_HIDE);
  EXPECT_TRUE(driver::WaitForShown(m_main, false));
  ASSERT_TRUE(driver::Post(m_tray, WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN));
  EXPECT_TRUE(driver::WaitForShown(m_main, true));
  ShowWindow(m_main, SW_MINIMIZE);
  ASSERT_TRUE(driver::WaitUntil([&] { return IsIconic(m_main) != FALSE; }));
  TrayCommand(ID_TRAY_SHOW);
  EXPECT_TRUE(driver::WaitForShown(m_main, true));
  TrayCommand(ID_TRAY_EXIT);
  ExpectQuitsNormally(*m_first);
}

TEST_F(AppStartup, EscAsksBeforeQuittingAndNoKeepsRunning) {
  StartFirst();
  for (UINT message : {UINT(WM_COMMAND), UINT(WM_CLOSE)}) {  // Esc, then the close box
    ASSERT_TRUE(driver::Post(m_main, message, message == WM_COMMAND ? IDCANCEL : 0, 0));
    HWND question = driver::WaitForWindowShowing(m_first->Id(), kQuitQuestion);
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(driver::PressButton(question, IDNO));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(question); }));
    EXPECT_TRUE(m_first->IsRunning());
    EXPECT_TRUE(driver::IsShown(m_main));
  }
  ASSERT_TRUE(driver::Post(m_main, WM_COMMAND, IDCANCEL, 0));
  HWND question = driver::WaitForWindowShowing(m_first->Id(), kQuitQuestion);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(driver::PressButton(question, IDYES));
  // Nothing may keep a quitting program alive once its question has gone: the installer refuses
  // to run until it is gone. (Wine's own box takes its time to close without a window manager.)
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(question); }));
  EXPECT_TRUE(m_first->WaitForExit(kQuitBound).has_value())
      << "still running after the quit answer";
  ExpectQuitsNormally(*m_first);
}

// The name is matched without regard to case, the last robot of the listing included. (Which
// command lines ask for a run, and the name they give, is tested natively in
// tests/core/runner_run_request_test.cpp.)
TEST_F(AppStartup, SecondInstanceForwardsAKnownRobotAndEnds) {
  StartFirst();
  for (const char* arguments : {"-a hello world", "-a zulu"}) {
    SCOPED_TRACE(arguments);
    driver::Process second = Start(arguments);
    ExpectQuitsNormally(second);
    EXPECT_EQ(driver::FindWindowShowing(m_first->Id(), kNotFound), nullptr);
    EXPECT_TRUE(m_first->IsRunning());
  }
}

TEST_F(AppStartup, SecondInstanceWithAnUnknownRobotWaitsWhileTheFirstSaysSo) {
  StartFirst();
  driver::Process second = Start("-a hello");
  HWND message = driver::WaitForWindowShowing(m_first->Id(), kNotFound);
  ASSERT_NE(message, nullptr);
  // The request is synchronous: the second instance lives until the message is answered.
  EXPECT_TRUE(second.IsRunning());
  ASSERT_TRUE(driver::PressButton(message, IDOK));
  ExpectQuitsNormally(second);
  EXPECT_TRUE(m_first->IsRunning());
  EXPECT_TRUE(driver::IsShown(m_main));
  ExpectNewestRecord("hello", RunOutcome::kNoSuchRobot);
}

// The Task Scheduler's user sees every start that did not run: here one that came while the
// first instance was running its own "-a" robot.
TEST_F(AppStartup, ARunSwitchDuringARunIsRefusedWithARecord) {
  const std::string go = m_sandbox.PathOf("go");
  const RobotFile slow{"Slow", {"While Not FileExists('" + go + "')", "Wait(20)", "WEnd"}};
  ASSERT_TRUE(m_sandbox.WriteScriptFile("Slow.txt", slow.Text()));
  driver::Process first = Start("-a slow");
  HWND main = driver::WaitForWindow({"Morvanta", "#32770", first.Id(), false});
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(driver::WaitForShown(main, false));  // hidden for its run
  driver::Process second = Start("-a alpha");
  ExpectQuitsNormally(second);
  ExpectNewestRecord("Alpha", RunOutcome::kAlreadyRunning);
  ASSERT_TRUE(driver::WriteWholeFile(go, ""));
  ExpectQuitsNormally(first);
  ExpectNewestRecord("Slow", RunOutcome::kFinished);
}

// A running instance that hangs holds no later start for ever: the request is given up, recorded,
// and the second instance ends with its own code.
TEST_F(AppStartup, ARunSwitchForAHungInstanceGivesUpWithARecord) {
  HungInstance hung;
  ASSERT_TRUE(hung.Ready());
  driver::Process second = Start("-a alpha");
  const std::optional<DWORD> code = second.WaitForExit();
  ASSERT_TRUE(code.has_value()) << "still waiting for the hung instance";
  EXPECT_EQ(*code, static_cast<DWORD>(kNotAnsweringExitCode));
  ExpectNewestRecord("alpha", RunOutcome::kNotAnswering);
}

TEST_F(AppStartup, SecondInstanceWithoutRunSwitchOnlyActivatesTheFirst) {
  StartFirst();
  TrayCommand(ID_TRAY_HIDE);
  ASSERT_TRUE(driver::WaitForShown(m_main, false));
  driver::Process second = Start("");
  ExpectQuitsNormally(second);
  EXPECT_TRUE(driver::WaitForShown(m_main, true));
  EXPECT_EQ(driver::FindWindowShowing(m_first->Id(), kNotFound), nullptr);
}

// A first instance with the run switch runs the robot hidden and quits, whether the robot exists
// or not (an unknown one runs nothing).
TEST_F(AppStartup, FirstInstanceWithRunSwitchRunsAndQuits) {
  const struct {
    const char* m_arguments;
    const char* m_robot;
    RunOutcome m_outcome;
  } cases[] = {{"-a Hello World", "Hello World", RunOutcome::kFinished},
               {"-a nosuch", "nosuch", RunOutcome::kNoSuchRobot}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_arguments);
    driver::Process first = Start(c.m_arguments);
    ASSERT_TRUE(first.Valid());
    ExpectQuitsNormally(first);
    ExpectNewestRecord(c.m_robot, c.m_outcome);
  }
}

}  // namespace
