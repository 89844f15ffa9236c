// End-to-end tests of the recorder and of recorded windows under Wine, with real hooks and real
// windows of this test process as the program's targets. Recording from the editor's toolbar and
// hidden by Ctrl+Alt+R and Ctrl+Alt+S gives the expected lines and the window entry, and the hook
// library is gone afterwards; a hidden recording leaves the keyboard with Wine's Notepad in front,
// and Ctrl+Alt+S stops each hidden recording and nothing else; without the library the user is
// told and nothing is recorded. A robot recorded with RecWin brings its window back to the front
// and to its recorded place before it clicks, the run ends with a message when the window is gone,
// another window of the same program stands in with the similar-windows option, and the end
// hotkey and the tray's Exit stop a run that is still looking for its window.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/recorder_dlg_ids.h"
#include "res/robot_edit_dlg_ids.h"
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

// A robot run with RecWin on, its lines recorded in `windows`; ticked when it has a start key.
std::string RecWinRobot(const std::string& name, const std::vector<std::string>& lines,
                        const std::vector<RecordedWindow>& windows, bool useSimilarWin,
                        const std::string& startKey = "", const std::string& endKey = "") {
  RobotFile robot = RobotFile{name, lines}.WithKeys(startKey, endKey, 0, startKey.empty() ? 0 : 1);
  robot.m_useRecWin = 1;
  robot.m_useSimilarWin = useSimilarWin ? 1 : 0;
  for (const RecordedWindow& window : windows) {
    const RECT& r = window.m_rect;
    robot.m_recWinInfo.insert(robot.m_recWinInfo.end(),
                              {"WinIndex=" + std::to_string(window.m_winIndex),
                               "WinTitle=" + window.m_title, "WinPath=" + OwnProgramPath(),
                               "WinRect=" + std::to_string(r.left) + "," + std::to_string(r.top) +
                                   "," + std::to_string(r.right) + "," + std::to_string(r.bottom)});
  }
  return robot.Text();
}

// A click recorded in window 0.
const std::vector<std::string> kClickLines = {
    "MouseMove(" + std::to_string(kClickX) + ", " + std::to_string(kClickY) + ")",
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
      "Replay.txt",
      RecWinRobot("Replay", kClickLines, {{1, "Replay target", kRecordedRect}}, false)));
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
      "Similar.txt",
      RecWinRobot("Similar", kClickLines, {{1, "Recorded title", kRecordedRect}}, true)));
  ExpectQuitsNormally(RunRobot("Similar"));
  EXPECT_EQ(other.Clicks(), 1);
  EXPECT_TRUE(SameRect(other.Rect(), kRecordedRect));
}

// Without the option, a window that is gone ends the run after its 40 attempts with the message
// that points to the option; the click never happens.
TEST_F(AppRecWin, AClosedWindowEndsTheRunWithTheMessage) {
  driver::TargetWindow other("Other title", {700, 500, 1100, 800});
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Closed.txt",
      RecWinRobot("Closed", kClickLines, {{1, "Closed target", kRecordedRect}}, false)));
  driver::Process run = RunRobot("Closed");
  const std::string text =
      "Cannot find window or application titled 'Closed target' that was open during recording.\n\n"
      "If the window title changes every time you run the robot, edit the robot and check the "
      "option "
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
                                "Ctrl + Shift + <F8>", "Ctrl + Shift + <F9>")));
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Next.txt", RecWinRobot("Next", {"SplashTextOn(\"Next\", \"ran\")", "WAITLONG(300000)"}, {},
                              false, "Ctrl + Shift + <F7>", "Ctrl + Shift + <F9>")));
  StartFirst();
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F8}));
  ASSERT_NE(driver::WaitForWindow({"Searching", "", m_first->Id(), true}), nullptr)
      << "the search did not start";
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F9}));
  const auto nextRan = [&] {
    return driver::FindTopWindow({"Next", "", m_first->Id(), true}) != nullptr;
  };
  EXPECT_TRUE(
      driver::PressChordUntil({VK_CONTROL, VK_SHIFT, VK_F7}, nextRan, driver::Milliseconds(8000)))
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

constexpr char kStartComment[] = "Comment: ==== Start recorded actions ====";
constexpr char kEndComment[] = "Comment: ==== End of recorded actions ====";

class AppRecorder : public AppFixture {
 protected:
  // Record Robot: the editor opens and at once shows the toolbar in its place, in front.
  HWND OpenToolbarInFront() {
    HWND toolbar = OpenToolbarFromRecordRobot();
    EXPECT_TRUE(
        driver::WaitUntil([&] { return toolbar != nullptr && GetForegroundWindow() == toolbar; }));
    return toolbar;
  }

  static bool IsRecording(HWND toolbar) {
    return IsWindowEnabled(GetDlgItem(toolbar, IDC_RECORDER_STOP)) != FALSE;
  }

  HWND WaitForEditor() {
    return driver::WaitForWindow({"Add Robot", "#32770", m_first->Id(), true});
  }

  static std::string MoveText(const POINT& at) {
    return "Mouse move to " + std::to_string(at.x) + ", " + std::to_string(at.y);
  }

  // The line a remembered click puts before its press, the first click of a recording in the
  // window of its first recorded-window entry.
  static std::string TargetText(const POINT& at) {
    return "Mouse move to target \"Click1\" at " + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", point 24, 24 At Win [0]";
  }

  // The editor's action lines without the recorded pauses, whose lengths depend on the machine.
  // Windows reports the left Shift key to input hooks where Wine reports the Shift key: one name.
  // Wine also reports the pointer placed where it already was, so every move to the click's place
  // shows as that one move, repeats of it are dropped, and so is a plain one the target line of
  // that place follows.
  std::vector<std::string> RecordedActions(HWND editor, const POINT& clickPlace = POINT{}) {
    driver::ListView list(GetDlgItem(editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
    const std::string move = MoveText(clickPlace);
    std::vector<std::string> actions;
    for (int row = 0; row < list.RowCount(); ++row) {
      std::string text = list.Text(row, 1);
      const std::size_t leftShift = text.find("<L Shift>");
      if (leftShift != std::string::npos) text.replace(leftShift, 9, "<Shift>");
      if (text.rfind(move, 0) == 0 && text.rfind("Mouse move to target", 0) != 0) text = move;
      if (text == TargetText(clickPlace) && !actions.empty() && actions.back() == move)
        actions.pop_back();
      const bool repeatedMove =
          text == move && std::find(actions.begin(), actions.end(), move) != actions.end();
      if (text.rfind("Wait ", 0) != 0 && !repeatedMove) actions.push_back(text);
    }
    return actions;
  }

  bool HookLibraryLoaded() {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_first->Id());
    HMODULE modules[512];
    DWORD bytes = 0;
    bool found = false;
    if (process != nullptr && EnumProcessModules(process, modules, sizeof modules, &bytes)) {
      for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        char name[MAX_PATH] = {};
        GetModuleBaseNameA(process, modules[i], name, sizeof name);
        found = found || _stricmp(name, "automation.dll") == 0;
      }
    }
    if (process != nullptr) CloseHandle(process);
    return found;
  }

  // Moves onto the target and clicks there, leaving it in front for the keys that follow; the
  // recorded position is where the pointer landed. The click activates the target, but under Wine
  // a late focus event of the toolbar's can take the front back, so the target is put there too.
  POINT ClickInto(const driver::TargetWindow& target) {
    const int clicksBefore = target.Clicks();
    EXPECT_TRUE(driver::ClickAt(kClickX, kClickY));
    EXPECT_TRUE(driver::WaitUntil([&] { return target.Clicks() == clicksBefore + 1; }));
    SetForegroundWindow(target.Handle());
    EXPECT_TRUE(driver::WaitUntil([&] { return GetForegroundWindow() == target.Handle(); }))
        << "in front: " << driver::WindowText(GetForegroundWindow());
    return driver::CursorPosition();
  }

  // Ctrl+Alt+R, held until the hidden recording runs and then released; the hidden toolbar.
  HWND StartHiddenRecording() {
    EXPECT_TRUE(driver::ParkPointer());
    for (WORD key : kRecordKeys) EXPECT_TRUE(driver::SendKey(key, false));
    HWND toolbar = nullptr;
    EXPECT_TRUE(driver::WaitUntil([&] {
      toolbar = driver::FindTopWindow({kToolbarCaption, "#32770", m_first->Id(), false});
      return toolbar != nullptr && IsRecording(toolbar);
    }));
    for (auto key = kRecordKeys.rbegin(); key != kRecordKeys.rend(); ++key)
      EXPECT_TRUE(driver::SendKey(*key, true));
    return toolbar;
  }

  // Ctrl+Alt+S, held until the editor shows the recording; the editor.
  HWND StopHiddenRecording() {
    for (WORD key : kStopKeys) EXPECT_TRUE(driver::SendKey(key, false));
    HWND editor = WaitForEditor();
    for (auto key = kStopKeys.rbegin(); key != kStopKeys.rend(); ++key)
      EXPECT_TRUE(driver::SendKey(*key, true));
    return editor;
  }

  static inline const std::vector<WORD> kRecordKeys = {VK_CONTROL, VK_MENU, 'R'};
  static inline const std::vector<WORD> kStopKeys = {VK_CONTROL, VK_MENU, 'S'};
  driver::TargetWindow m_target{"Record target", kRecordedRect};
};

// The toolbar records a move, a click in the target, "Ab" and Tab. Tab's press goes because its
// release is the very last line; the saved robot holds the target's window entry.
TEST_F(AppRecorder, RecordingFromTheEditorFillsItAndTheSavedRobotKnowsTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  HWND toolbar = OpenToolbarInFront();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_START));
  ASSERT_TRUE(driver::WaitUntil([&] { return IsRecording(toolbar); }));
  EXPECT_TRUE(HookLibraryLoaded());

  const POINT at = ClickInto(m_target);
  ASSERT_TRUE(driver::SendKey(VK_SHIFT, false));
  ASSERT_TRUE(driver::PressKey('A'));
  ASSERT_TRUE(driver::SendKey(VK_SHIFT, true));
  ASSERT_TRUE(driver::PressKey('B'));
  ASSERT_TRUE(driver::PressKey(VK_TAB));
  ASSERT_TRUE(driver::WaitUntil([&] { return m_target.Typed() == "Ab\t"; })) << m_target.Typed();
  ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_STOP));

  HWND editor = WaitForEditor();
  ASSERT_NE(editor, nullptr);
  const std::vector<std::string> expected = {kStartComment,   TargetText(at),     "Mouse Left Down",
                                             "Mouse Left Up", "Key Down <Shift>", "Key Down A",
                                             "Key Up A",      "Key Up <Shift>",   "Key Down B",
                                             "Key Up B",      "Key Up <Tab>",     kEndComment};
  EXPECT_EQ(RecordedActions(editor, at), expected);
  EXPECT_EQ(IsDlgButtonChecked(editor, IDC_EDITOR_USE_RECWIN), BST_CHECKED);
  EXPECT_FALSE(HookLibraryLoaded());

  driver::Send(GetDlgItem(editor, IDC_EDITOR_NAME), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>("Recorded"));
  RECT keyEdit{};
  GetWindowRect(GetDlgItem(editor, IDC_EDITOR_START_KEY), &keyEdit);
  ASSERT_TRUE(
      driver::ClickAt((keyEdit.left + keyEdit.right) / 2, (keyEdit.top + keyEdit.bottom) / 2));
  ASSERT_TRUE(driver::WaitUntil(
      [&] { return driver::FocusedWindow(editor) == GetDlgItem(editor, IDC_EDITOR_START_KEY); }));
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F5}));
  ASSERT_TRUE(driver::WaitUntil(
      [&] { return driver::ControlText(editor, IDC_EDITOR_START_KEY) == "Ctrl + Shift + <F5>"; }));
  ASSERT_TRUE(driver::PressButton(editor, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
  // The main window writes the robot again as it ticks its new row.
  std::string saved;
  EXPECT_TRUE(driver::WaitUntil([&] {
    saved = m_sandbox.ReadScriptFile("Recorded.txt");
    return saved.find("[RecWinInfo]") != std::string::npos;
  }));
  const RECT& r = kRecordedRect;
  EXPECT_NE(saved.find("UseRecWin=1\r\n[Script]\r\n" + std::string(kStartComment) + "\r\n"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("\r\nMouseMoveToTarget(\"Click1\", " + std::to_string(at.x) + ", " +
                       std::to_string(at.y) + ", 24, 24)-> At Win [0]\r\nMouseDown(\"left\")\r\n"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("\r\n[RecWinInfo]\r\nWinIndex=1\r\nWinTitle=Record target\r\nWinPath=" +
                       OwnProgramPath() + "\r\nWinRect=" + std::to_string(r.left) + "," +
                       std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                       std::to_string(r.bottom) + "\r\n"),
            std::string::npos)
      << saved;
}

// Ctrl+Alt+R records without a toolbar; the releases of its keys are not recorded, and the presses
// of Ctrl+Alt+S, which ends it, are tidied away. The keys are held until the recording runs, as a
// user's would be.
TEST_F(AppRecorder, HiddenRecordingByTheHotkeys) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  HWND toolbar = StartHiddenRecording();
  ASSERT_NE(toolbar, nullptr);
  EXPECT_FALSE(IsWindowVisible(toolbar));

  const POINT at = ClickInto(m_target);
  ASSERT_TRUE(driver::PressKey('X'));
  ASSERT_TRUE(driver::WaitUntil([&] { return m_target.Typed() == "x"; })) << m_target.Typed();
  HWND editor = StopHiddenRecording();
  ASSERT_NE(editor, nullptr);
  const std::vector<std::string> expected = {kStartComment,   TargetText(at), "Mouse Left Down",
                                             "Mouse Left Up", "Key Down X",   "Key Up X",
                                             kEndComment};
  EXPECT_EQ(RecordedActions(editor, at), expected);
  EXPECT_FALSE(HookLibraryLoaded());
  ASSERT_TRUE(driver::PressButton(editor, IDCANCEL));
  EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
}

// Wine's Notepad in front with its caret in the text: after Ctrl+Alt+R it stays in front, so the
// keys typed next, with no click first, reach it and are recorded as typed into it.
TEST_F(AppRecorder, KeysTypedRightAfterTheRecordKeyReachTheWindowInFront) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  ASSERT_NO_FATAL_FAILURE(StartNotepadInFront());
  HWND window = m_notepadWindow;
  HWND text = m_notepadText;

  ASSERT_NE(StartHiddenRecording(), nullptr);
  ASSERT_TRUE(driver::PressKey('C'));
  ASSERT_TRUE(driver::PressKey('D'));
  EXPECT_TRUE(driver::WaitUntil([&] { return driver::WindowText(text) == "cd"; }))
      << driver::WindowText(text);
  EXPECT_EQ(GetForegroundWindow(), window)
      << "in front: " << driver::WindowText(GetForegroundWindow());
  HWND editor = StopHiddenRecording();
  ASSERT_NE(editor, nullptr);
  const std::vector<std::string> expected = {
      kStartComment, "Key Down C At Win [0]", "Key Up C", "Key Down D", "Key Up D", kEndComment};
  EXPECT_EQ(RecordedActions(editor), expected);
  ASSERT_TRUE(driver::PressButton(editor, IDCANCEL));
  EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
}

// Ctrl+Alt+S belongs to the hidden recording running now: pressed while the toolbar of Record
// Robot is open it does nothing, and a later Ctrl+Alt+R recording still stops with it.
TEST_F(AppRecorder, TheStopKeyStopsEveryLaterHiddenRecording) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  const auto cancelEditor = [&](HWND editor) {
    ASSERT_TRUE(driver::PressButton(editor, IDCANCEL));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor) && IsWindowEnabled(m_main); }));
  };
  ASSERT_NE(StartHiddenRecording(), nullptr);
  HWND editor = StopHiddenRecording();
  ASSERT_NE(editor, nullptr);
  ASSERT_NO_FATAL_FAILURE(cancelEditor(editor));

  HWND toolbar = OpenToolbarInFront();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_START));
  ASSERT_TRUE(driver::WaitUntil([&] { return IsRecording(toolbar); }));
  // The hotkey is posted as the key goes down, so the main window reads it before the close below.
  ASSERT_TRUE(driver::PressChord(kStopKeys));
  ASSERT_TRUE(driver::PressButton(toolbar, IDCANCEL));
  editor = WaitForEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_NO_FATAL_FAILURE(cancelEditor(editor));

  ASSERT_NE(StartHiddenRecording(), nullptr);
  editor = StopHiddenRecording();
  ASSERT_NE(editor, nullptr) << "Ctrl+Alt+S did not stop the recording";
  ASSERT_NO_FATAL_FAILURE(cancelEditor(editor));
}

// Closing the toolbar while it records keeps the editor as it was and unloads the hook library.
TEST_F(AppRecorder, ClosingTheToolbarRecordsNothingAndUnloadsTheLibrary) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  HWND toolbar = OpenToolbarInFront();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_START));
  ASSERT_TRUE(driver::WaitUntil([&] { return IsRecording(toolbar); }));
  ClickInto(m_target);
  ASSERT_TRUE(driver::Post(toolbar, WM_CLOSE, 0, 0));
  HWND editor = WaitForEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(RecordedActions(editor).empty());
  EXPECT_EQ(IsDlgButtonChecked(editor, IDC_EDITOR_USE_RECWIN), BST_UNCHECKED);
  EXPECT_FALSE(HookLibraryLoaded());
}

class AppRecorderWithoutLibrary : public AppRecorder {
 protected:
  void SetUp() override {
    AppRecorder::SetUp();
    ASSERT_TRUE(DeleteFileA(m_sandbox.PathOf("automation.dll").c_str()));
  }
};

// Without automation.dll beside the program: the message, the toolbar stays usable, and nothing
// is recorded.
TEST_F(AppRecorderWithoutLibrary, StartSaysTheLibraryIsMissingAndRecordsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartFirst());
  HWND toolbar = OpenToolbarInFront();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_START));
  HWND box = driver::WaitForWindowShowing(m_first->Id(), "Failed to load automation.dll.");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(driver::WindowText(box), "Morvanta");
  ASSERT_TRUE(driver::PressButton(box, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
  EXPECT_FALSE(IsRecording(toolbar));
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(toolbar, IDC_RECORDER_START)));
  EXPECT_FALSE(HookLibraryLoaded());
  ASSERT_TRUE(driver::PressButton(toolbar, IDCANCEL));
  HWND editor = WaitForEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(RecordedActions(editor).empty());
}

}  // namespace
