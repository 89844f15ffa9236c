// End-to-end tests of recorded windows under Wine, with real windows of this test process as the
// program's targets: a robot recorded with RecWin brings its window back to the front and to its
// recorded place before it clicks, the run ends with a message when the window is gone, another
// window of the same program stands in with the similar-windows option, and the end hotkey and
// the tray's Exit stop a run that is still looking for its window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/tray_menu_ids.h"
#include "wine/app_fixture.h"

namespace {

constexpr char kErrorCaption[] = "Morvanta Error";
constexpr RECT kRecordedRect = {100, 100, 500, 400};
constexpr int kClickX = 300, kClickY = 250;  // inside the recorded rectangle's client area

// This program's path as the system reports it, which is what a recording stores.
std::string OwnProgramPath() {
  char path[MAX_PATH * 4] = {};
  DWORD size = sizeof path;
  QueryFullProcessImageNameA(GetCurrentProcess(), 0, path, &size);
  return path;
}

struct RecordedWindow {
  int m_winIndex;
  std::string m_title;
  RECT m_rect;
};

// A robot run with RecWin on, its lines recorded in `windows`.
std::string RecWinRobot(const std::string& name, const std::vector<std::string>& lines,
                        const std::vector<RecordedWindow>& windows, bool useSimilarWin,
                        const std::string& keys = "StartKey=\r\nEndKey=") {
  std::string file = RobotFile(name, lines);
  file.replace(file.find("StartKey=\r\nEndKey="), sizeof "StartKey=\r\nEndKey=" - 1, keys);
  file.replace(file.find("Enable=0"), 8, keys == "StartKey=\r\nEndKey=" ? "Enable=0" : "Enable=1");
  file.replace(file.find("UseRecWin=0"), 11, "UseRecWin=1");
  file.replace(file.find("UseSimilarWin=0"), 15, useSimilarWin ? "UseSimilarWin=1" : "UseSimilarWin=0");
  if (!windows.empty()) file += "[RecWinInfo]\r\n";
  for (const RecordedWindow& window : windows) {
    const RECT& r = window.m_rect;
    file += "WinIndex=" + std::to_string(window.m_winIndex) + "\r\nWinTitle=" + window.m_title + "\r\nWinPath=" +
            OwnProgramPath() + "\r\nWinRect=" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
            std::to_string(r.right) + "," + std::to_string(r.bottom) + "\r\n";
  }
  return file;
}

// A click recorded in window 0.
const std::vector<std::string> kClickLines = {"MouseMove(" + std::to_string(kClickX) + ", " + std::to_string(kClickY) + ")",
                                              "MouseDown(\"left\")-> At Win [0]", "MouseUp(\"left\")"};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class AppRecWin : public AppFixture {
 protected:
  // Runs the robot as a scheduled run would: a first instance that runs it and quits.
  driver::Process RunRobot(const std::string& name) { return Start("-a \"" + name + "\""); }
};

// The target was moved and another window covers its recorded place: the run brings it to the
// front and back to that place, and the click lands in it, not in the cover.
TEST_F(AppRecWin, TheRecordedWindowIsBroughtBackBeforeTheClick) {
  driver::TargetWindow target("Replay target", {700, 500, 1100, 800});
  driver::TargetWindow cover("Cover", kRecordedRect);
  ASSERT_TRUE(target.IsOpen() && cover.IsOpen());
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Replay.txt", RecWinRobot("Replay", kClickLines, {{1, "Replay target", kRecordedRect}}, false)));
  ExpectQuitsNormally(RunRobot("Replay"));
  EXPECT_EQ(target.Clicks(), 1);
  EXPECT_EQ(cover.Clicks(), 0);
  EXPECT_TRUE(SameRect(target.Rect(), kRecordedRect));
  EXPECT_EQ(GetForegroundWindow(), target.Handle());
}

// Another title of the same program: used only with the similar-windows option.
TEST_F(AppRecWin, AnotherWindowOfTheProgramStandsInWithTheSimilarOption) {
  driver::TargetWindow other("Other title", {700, 500, 1100, 800});
  ASSERT_TRUE(other.IsOpen());
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Similar.txt", RecWinRobot("Similar", kClickLines, {{1, "Recorded title", kRecordedRect}}, true)));
  ExpectQuitsNormally(RunRobot("Similar"));
  EXPECT_EQ(other.Clicks(), 1);
  EXPECT_TRUE(SameRect(other.Rect(), kRecordedRect));
}

// Without the option, a window that is gone ends the run after its 40 attempts with the message
// that points to the option; the click never happens.
TEST_F(AppRecWin, AClosedWindowEndsTheRunWithTheMessage) {
  driver::TargetWindow other("Other title", {700, 500, 1100, 800});
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Closed.txt", RecWinRobot("Closed", kClickLines, {{1, "Closed target", kRecordedRect}}, false)));
  driver::Process run = RunRobot("Closed");
  const std::string text =
      "Cannot find window or application titled 'Closed target' that was open during recording.\n\n"
      "If the window title changes every time you run the robot, edit the robot and check the option "
      "'Enable to run with other similar files or window titles'.";
  HWND box = driver::WaitForWindowShowing(run.Id(), text, driver::Milliseconds(40000));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::WindowText(box), kErrorCaption);
  ASSERT_TRUE(driver::PressButton(box, IDOK));
  ExpectQuitsNormally(run);
  EXPECT_EQ(other.Clicks(), 0);
}

// The search pauses keep messages flowing: the end hotkey stops the run at once (the next robot's
// start key is obeyed, which no run in progress allows), and so does the tray's Exit.
TEST_F(AppRecWin, EndHotkeyAndExitStopARunThatIsLookingForItsWindow) {
  const std::vector<std::string> searchLines = {"SplashTextOn(\"Searching\", \"for a window\")",
                                                "MouseDown(\"left\")-> At Win [0]"};
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Search.txt", RecWinRobot("Search", searchLines, {{1, "Missing", kRecordedRect}}, false,
                                "StartKey=Ctrl + Shift + <F8>\r\nEndKey=Ctrl + Shift + <F9>")));
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Next.txt", RecWinRobot("Next", {"SplashTextOn(\"Next\", \"ran\")", "WAITLONG(300000)"}, {}, false,
                              "StartKey=Ctrl + Shift + <F7>\r\nEndKey=Ctrl + Shift + <F9>")));
  StartFirst();
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F8}));
  ASSERT_NE(driver::WaitForWindow({"Searching", "", m_first->Id(), true}), nullptr) << "the search did not start";
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F9}));
  const auto nextRan = [&] { return driver::FindTopWindow({"Next", "", m_first->Id(), true}) != nullptr; };
  EXPECT_TRUE(driver::PressChordUntil({VK_CONTROL, VK_SHIFT, VK_F7}, nextRan, driver::Milliseconds(8000)))
      << "the end hotkey did not stop the search";
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F9}));
  ASSERT_TRUE(driver::PressChordUntil({VK_CONTROL, VK_SHIFT, VK_F8}, [&] {
    return driver::FindTopWindow({"Searching", "", m_first->Id(), true}) != nullptr;
  }));
  TrayCommand(ID_TRAY_EXIT);
  const std::optional<DWORD> code = m_first->WaitForExit(driver::Milliseconds(8000));
  ASSERT_TRUE(code.has_value()) << "Exit did not stop the search";
  EXPECT_EQ(*code, kExitCode);
  EXPECT_EQ(driver::FindTopWindow({kErrorCaption, "", m_first->Id(), true}), nullptr);
}

}  // namespace
