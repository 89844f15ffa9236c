// End-to-end tests of the robots' global hotkeys under Wine: keys pressed from the Windows side
// start a ticked robot (ticked at start-up or by a click on its check box), the end key stops a
// robot that repeats until it, also after another robot sharing that key was unticked, and a run
// started by a key goes on while a dialog of the main window is open.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "wine/app_fixture.h"

namespace {

constexpr char kErrorCaption[] = "Internal Error";
constexpr char kSplashTitle[] = "Long wait";
// Well past any test deadline: a run that is still in this wait was not stopped.
constexpr char kLongWait[] = "WAITLONG(300000)";

const std::vector<std::string> kBrokenLines = {"$x = 1", "$y = 1 +* 2"};

const std::vector<WORD> kUntickedStart = {VK_CONTROL, VK_SHIFT, VK_F6};
const std::vector<WORD> kBrokenStart = {VK_CONTROL, VK_SHIFT, VK_F7};
const std::vector<WORD> kLoopStart = {VK_CONTROL, VK_SHIFT, VK_F8};
const std::vector<WORD> kLoopEnd = {VK_CONTROL, VK_SHIFT, VK_F9};
const std::vector<WORD> kTickerStart = {VK_CONTROL, VK_SHIFT, VK_F5};
constexpr char kSharedEndKey[] = "Ctrl + Shift + <F9>";
constexpr char kDeleteQuestion[] = "Are you sure you want to delete the selected robot?";

class AppHotkey : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(m_sandbox.WriteScriptFile(
        "Broken.txt",
        RobotFile{"Broken", kBrokenLines}.WithKeys("Ctrl + Shift + <F7>", "", 0).Text()));
    ASSERT_TRUE(m_sandbox.WriteScriptFile("Unticked.txt", UntickedRobot(0)));
    ASSERT_TRUE(m_sandbox.WriteScriptFile(
        "Loop.txt",
        RobotFile{"Loop",
                  {"SplashTextOn(\"" + std::string(kSplashTitle) + "\", \"waiting\")", kLongWait}}
            .WithKeys("Ctrl + Shift + <F8>", kSharedEndKey, 1)
            .Text()));
    // Robots share end keys: every new robot gets the same one.
    ASSERT_TRUE(m_sandbox.WriteScriptFile(
        "Twin.txt",
        RobotFile{"Twin", kBrokenLines}.WithKeys("Ctrl + Shift + <F10>", kSharedEndKey, 0).Text()));
    ASSERT_TRUE(m_sandbox.WriteScriptFile(
        "Ticker.txt",
        RobotFile{"Ticker", {"FILEWRITELINE(\"" + TicksPath() + "\", \"tick\")", "WAIT(1000)"}}
            .WithKeys("Ctrl + Shift + <F5>", kSharedEndKey, 1)
            .Text()));
    StartFirst();
    m_rows = std::make_unique<driver::ListView>(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
    ASSERT_TRUE(driver::WaitUntil([&] { return m_rows->RowCount() == 5; }));
  }

  std::string TicksPath() const { return m_sandbox.PathOf("ticks.txt"); }
  std::size_t Ticks() const {
    const std::string text = driver::ReadWholeFile(TicksPath());
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }

  void ClickCheckBox(const std::string& name) {
    const std::optional<POINT> checkBox = m_rows->CheckBoxPoint(m_rows->RowOf(name));
    ASSERT_TRUE(checkBox.has_value());
    ASSERT_TRUE(driver::ClickAt(checkBox->x, checkBox->y));
  }

  // The end key, pressed once, interrupts the loop's long wait and starts no further pass. The
  // broken robot's start key is ignored while the loop runs and obeyed once it has ended, so it
  // is pressed until its box shows.
  void ExpectEndKeyStopsTheLoop() {
    ASSERT_TRUE(driver::PressChord(kLoopStart));
    ASSERT_NE(driver::WaitForWindow({kSplashTitle, "", m_first->Id(), true}), nullptr)
        << "the loop did not start";
    ASSERT_TRUE(driver::PressChord(kLoopEnd));
    HWND box = nullptr;
    const auto boxShown = [&] {
      return (box = WaitForErrorBox(driver::Milliseconds(0))) != nullptr;
    };
    ASSERT_TRUE(driver::PressChordUntil(kBrokenStart, boxShown))
        << "the end key did not stop the loop";
    ExpectBrokenRobotBox(box);
    EXPECT_TRUE(m_first->IsRunning());
    EXPECT_TRUE(driver::IsShown(m_main));
  }

  static std::string UntickedRobot(int enable) {
    return RobotFile{"Unticked", kBrokenLines}
        .WithKeys("Ctrl + Shift + <F6>", "", 0, enable)
        .Text();
  }

  // One press of a start key of a robot with the broken lines shows their error box: a run
  // happened, and the first instance was free to start it.
  void ExpectRunsBrokenLines(const std::vector<WORD>& startKey) {
    ASSERT_TRUE(driver::PressChord(startKey));
    ExpectBrokenRobotBox(WaitForErrorBox());
  }

  // The broken robot's error box, checked and dismissed.
  void ExpectBrokenRobotBox(HWND box) {
    ASSERT_NE(box, nullptr) << "the start key ran nothing";
    EXPECT_EQ(driver::ControlText(box, 0xFFFF),
              "Line 2:\n\n$y = 1 +* 2\n$y = ^ ERROR\n\nError: Error in expression.");
    ASSERT_TRUE(driver::PressButton(box, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
  }

  HWND WaitForErrorBox(driver::Milliseconds timeout = driver::kDefaultTimeout) {
    return driver::WaitForWindow({kErrorCaption, "#32770", m_first->Id(), true}, timeout);
  }

  std::unique_ptr<driver::ListView> m_rows;
};

// Twice in a row: a run started by a hotkey frees the program for the next press.
TEST_F(AppHotkey, StartKeyRunsTheTickedRobot) {
  ExpectRunsBrokenLines(kBrokenStart);
  ExpectRunsBrokenLines(kBrokenStart);
  EXPECT_TRUE(m_first->IsRunning());
  EXPECT_TRUE(driver::IsShown(m_main));
}

TEST_F(AppHotkey, EndKeyStopsARobotRepeatingUntilIt) { ExpectEndKeyStopsTheLoop(); }

// The loop keeps the end key it shares with the robot unticked here.
TEST_F(AppHotkey, UntickingARobotLeavesItsSharedEndKeyToTheOthers) {
  const int twin = m_rows->RowOf("Twin");
  ASSERT_TRUE(m_rows->IsTicked(twin));
  ClickCheckBox("Twin");
  ASSERT_TRUE(driver::WaitUntil([&] { return !m_rows->IsTicked(twin); }));
  ExpectEndKeyStopsTheLoop();
}

// A click on an unticked robot's check box writes the robot back enabled and registers its
// start key, which then runs it.
TEST_F(AppHotkey, TickingARowWritesItEnabledAndItsStartKeyRunsIt) {
  const int row = m_rows->RowOf("Unticked");
  ASSERT_FALSE(m_rows->IsTicked(row));
  ClickCheckBox("Unticked");
  EXPECT_TRUE(driver::WaitUntil([&] { return m_rows->IsTicked(row); }));
  EXPECT_TRUE(driver::WaitUntil(
      [&] { return m_sandbox.ReadScriptFile("Unticked.txt") == UntickedRobot(1); }));
  ExpectRunsBrokenLines(kUntickedStart);
}

// A robot writing a line every second writes more of them while each dialog waits for its
// answer: no modal loop of the main window holds the run up.
TEST_F(AppHotkey, ARunGoesOnWhileADialogOfTheMainWindowIsOpen) {
  struct OpenDialog {
    const char* m_what;
    int m_button;  // the main window's button that opens it
    std::function<HWND()> m_find;
    int m_close;  // the dialog's button that closes it unchanged
  };
  const DWORD id = m_first->Id();
  const OpenDialog dialogs[] = {
      {"Options", IDC_OPTIONS,
       [&] {
         return driver::WaitForWindow({"Options", "#32770", id, true});
       },
       IDCANCEL},
      {"Edit Robot", IDC_EDIT_ROBOT,
       [&] {
         return driver::WaitForWindow({"Edit Robot", "#32770", id, true});
       },
       IDCANCEL},
      {"the Remove question", IDC_REMOVE_ROBOT,
       [&] { return driver::WaitForWindowShowing(id, kDeleteQuestion); }, IDNO},
  };
  m_rows->SetState(m_rows->RowOf("Ticker"), LVIS_SELECTED | LVIS_FOCUSED,
                   LVIS_SELECTED | LVIS_FOCUSED);
  ASSERT_TRUE(driver::PressChord(kTickerStart));
  ASSERT_TRUE(driver::WaitUntil([&] { return Ticks() >= 1; })) << "the robot did not start";
  for (const OpenDialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.m_what);
    ASSERT_TRUE(driver::PressButton(m_main, dialog.m_button));
    HWND window = dialog.m_find();
    ASSERT_NE(window, nullptr);
    const std::size_t before = Ticks();
    EXPECT_TRUE(driver::WaitUntil([&] { return Ticks() >= before + 2; })) << "the run stood still";
    ASSERT_TRUE(driver::PressButton(window, dialog.m_close));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(window); }));
  }
}

}  // namespace
