// End-to-end tests of the recorder and of recorded windows under Wine, with real hooks and real
// windows of this test process as the program's targets. Recording from the editor's toolbar and
// hidden by Ctrl+Alt+R and Ctrl+Alt+S gives the expected lines and the window entry, and the hook
// library is gone afterwards; a hidden recording leaves the keyboard with Wine's Notepad in front,
// and Ctrl+Alt+S stops each hidden recording and nothing else; without the library the user is
// told and nothing is recorded. A robot recorded with RecWin brings its window back to the front
// and to its recorded place before it clicks, the run ends with a message when the window is gone,
// another window of the same program stands in with the similar-windows option, and the end
// hotkey and the tray's Exit stop a run that is still looking for its window. A click recorded
// with "Remember what I click" finds its button again after the button moved or the window was
// resized; with the box cleared the recording is the plain one.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/main_dlg_ids.h"
#include "res/recorder_dlg_ids.h"
#include "res/robot_edit_dlg_ids.h"
#include "res/tray_menu_ids.h"
#include "target/target_window.h"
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
          text == move &&
          (std::find(actions.begin(), actions.end(), move) != actions.end() ||
           std::find(actions.begin(), actions.end(), TargetText(clickPlace)) != actions.end());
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

  // Names the recorded robot, gives it a start key as a user does, saves it and waits until the
  // main window has written it with its recorded windows; the file's text.
  std::string SaveRobot(HWND editor, const std::string& name) {
    driver::Send(GetDlgItem(editor, IDC_EDITOR_NAME), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(name.c_str()));
    RECT keyEdit{};
    GetWindowRect(GetDlgItem(editor, IDC_EDITOR_START_KEY), &keyEdit);
    EXPECT_TRUE(
        driver::ClickAt((keyEdit.left + keyEdit.right) / 2, (keyEdit.top + keyEdit.bottom) / 2));
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return driver::FocusedWindow(editor) == GetDlgItem(editor, IDC_EDITOR_START_KEY); }));
    EXPECT_TRUE(driver::PressChord({VK_CONTROL, VK_SHIFT, VK_F5}));
    EXPECT_TRUE(driver::WaitUntil([&] {
      return driver::ControlText(editor, IDC_EDITOR_START_KEY) == "Ctrl + Shift + <F5>";
    }));
    EXPECT_TRUE(driver::PressButton(editor, IDOK));
    EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
    // The main window writes the robot again as it ticks its new row.
    std::string saved;
    EXPECT_TRUE(driver::WaitUntil([&] {
      saved = m_sandbox.ReadScriptFile(name + ".txt");
      return saved.find("[RecWinInfo]") != std::string::npos;
    }));
    return saved;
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

  const std::string saved = SaveRobot(editor, "Recorded");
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

constexpr char kClickTargetTitle[] = "Click target";
// Wine without a window manager leaves a minimised window drawn where it stood, so the button sits
// clear of the places of the main window and the editor, which recording minimises.
constexpr RECT kClickTargetRect = {40, 560, 460, 890};

// window-target.exe's button window at a known place, a click on its button recorded from the
// toolbar, and the robot saved as "Clicked".
class AppClickTarget : public AppRecorder {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(AppRecorder::SetUp());
    m_program = std::make_unique<driver::Process>(driver::Process::Start(
        driver::WindowsPath(std::string(MORVANTA_BIN_DIR) + "/window-target.exe"),
        std::string("--button --title \"") + kClickTargetTitle + "\""));
    m_window =
        driver::WaitForWindow({kClickTargetTitle, "MorvantaWindowTarget", m_program->Id(), true});
    ASSERT_NE(m_window, nullptr);
    ASSERT_TRUE(PlaceWindow(kClickTargetRect));
  }

  bool PlaceWindow(const RECT& r) {
    SetWindowPos(m_window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER);
    return driver::WaitUntil([&] {
      RECT now{};
      GetWindowRect(m_window, &now);
      return SameRect(now, r);
    });
  }

  HWND Button() const { return GetDlgItem(m_window, kTargetButtonId); }
  int ButtonClicks() const {
    return std::atoi(driver::WindowText(GetDlgItem(m_window, kTargetClickCountId)).c_str());
  }
  POINT ButtonCentre() const {
    RECT r{};
    GetWindowRect(Button(), &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Clears a ticked check box with a click on its box, as a user does.
  static bool ClickCheckBox(HWND dialog, int id) {
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, id), &box);
    return driver::ClickAt(box.left + 6, (box.top + box.bottom) / 2) &&
           driver::WaitUntil([&] { return IsDlgButtonChecked(dialog, id) == BST_UNCHECKED; });
  }

  // Whether the screen shows the button's caption: a dark pixel on its middle row. `where` is the
  // button's place on the screen, or where it was.
  bool ButtonShows(std::optional<RECT> where = std::nullopt) const {
    RECT r{};
    if (where)
      r = *where;
    else
      GetWindowRect(Button(), &r);
    const int y = (r.top + r.bottom) / 2;
    for (int x = r.left + 4; x < r.right - 4; ++x) {
      const unsigned colour = driver::PixelAt(x, y);
      if ((colour >> 16 & 0xFF) < 80 && (colour >> 8 & 0xFF) < 80 && (colour & 0xFF) < 80)
        return true;
    }
    return false;
  }

  // Moves the button within its window, by `dx` and `dy`, and waits until the screen shows it
  // there and no longer where it was.
  bool MoveButton(int dx, int dy) {
    RECT before{};
    GetWindowRect(Button(), &before);
    return driver::Post(m_window, kMoveButtonMessage, static_cast<WPARAM>(dx),
                        static_cast<LPARAM>(dy)) &&
           driver::WaitUntil([&] {
             RECT now{};
             GetWindowRect(Button(), &now);
             return now.left == before.left + dx && now.top == before.top + dy && ButtonShows() &&
                    !ButtonShows(before);
           });
  }

  struct Choices {
    bool m_rememberClicks = true;  // the toolbar's "Remember what I click"
    bool m_recWin = true;          // the editor's RecWin box when the robot is saved
  };
  struct Recording {
    std::vector<std::string> m_actions;  // the editor's action lines (see RecordedActions)
    std::string m_saved;                 // the saved robot file
    POINT m_at{};                        // where the button was clicked
  };

  // Records one click on the button from Record Robot's toolbar and saves the robot as "Clicked",
  // the two boxes left as they are found or cleared first.
  void RecordClick(const Choices& choices, Recording& recording) {
    ASSERT_NO_FATAL_FAILURE(StartFirst());
    HWND toolbar = OpenToolbarInFront();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(toolbar, IDC_RECORDER_REMEMBER_CLICKS), BST_CHECKED)
        << "on for a first recording";
    if (!choices.m_rememberClicks) {
      ASSERT_TRUE(ClickCheckBox(toolbar, IDC_RECORDER_REMEMBER_CLICKS));
    }
    ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_START));
    ASSERT_TRUE(driver::WaitUntil([&] { return IsRecording(toolbar); }));
    // A user clicks the button once it shows: Wine may take a moment to paint it again where the
    // main window stood.
    ASSERT_TRUE(driver::WaitUntil([&] { return ButtonShows(); }));
    const POINT centre = ButtonCentre();
    ASSERT_TRUE(driver::ClickAt(centre.x, centre.y));
    ASSERT_TRUE(driver::WaitUntil([&] { return ButtonClicks() == 1; }));
    recording.m_at = driver::CursorPosition();
    ASSERT_TRUE(driver::PressButton(toolbar, IDC_RECORDER_STOP));
    HWND editor = WaitForEditor();
    ASSERT_NE(editor, nullptr);
    recording.m_actions = RecordedActions(editor, recording.m_at);
    if (!choices.m_recWin) {
      ASSERT_TRUE(ClickCheckBox(editor, IDC_EDITOR_USE_RECWIN));
    }
    recording.m_saved = SaveRobot(editor, "Clicked");
  }

  // Runs the robot as a scheduled run does and expects one more click on the button.
  void RunExpectingOneClick() {
    const int before = ButtonClicks();
    ASSERT_TRUE(driver::ParkPointer());
    ExpectQuitsNormally(Start("-a \"Clicked\""));
    EXPECT_TRUE(driver::WaitUntil([&] { return ButtonClicks() == before + 1; }))
        << "clicks: " << ButtonClicks();
    EXPECT_EQ(ButtonClicks(), before + 1);
  }

  std::unique_ptr<driver::Process> m_program;
  HWND m_window = nullptr;
};

// The target line replaces the move before the press, carries the window, and its picture is in
// the file; the button moved within the window is found there and clicked once.
TEST_F(AppClickTarget, AClickRememberedFindsItsButtonAfterItMoved) {
  Recording recording;
  ASSERT_NO_FATAL_FAILURE(RecordClick({}, recording));
  const std::vector<std::string> expected = {kStartComment, TargetText(recording.m_at),
                                             "Mouse Left Down", "Mouse Left Up", kEndComment};
  EXPECT_EQ(recording.m_actions, expected);
  EXPECT_NE(recording.m_saved.find("\r\n[Images]\r\nImage=Click1\r\nTolerance=16\r\nData="),
            std::string::npos)
      << recording.m_saved;
  ASSERT_TRUE(MoveButton(-150, -90));
  ASSERT_NO_FATAL_FAILURE(RunExpectingOneClick());
}

// A larger window lays the button out elsewhere. RecWin would put the window back at its recorded
// size, and the button with it, so this robot runs without RecWin: the whole screen is searched.
TEST_F(AppClickTarget, AClickRememberedFindsItsButtonOnTheScreenAfterTheWindowWasResized) {
  Recording recording;
  ASSERT_NO_FATAL_FAILURE(RecordClick({true, false}, recording));
  EXPECT_NE(recording.m_saved.find("UseRecWin=0\r\n"), std::string::npos) << recording.m_saved;
  RECT larger = kClickTargetRect;
  larger.right += 120;
  larger.bottom += 60;
  const POINT before = ButtonCentre();
  ASSERT_TRUE(PlaceWindow(larger));
  ASSERT_TRUE(driver::WaitUntil([&] { return ButtonCentre().x == before.x + 120; }));
  ASSERT_TRUE(driver::WaitUntil([&] { return ButtonShows(); }));
  ASSERT_NO_FATAL_FAILURE(RunExpectingOneClick());
}

// With the box cleared, the recording is the plain one, no picture is kept, and the choice is
// remembered for the next recording.
TEST_F(AppClickTarget, WithTheBoxClearedTheRecordingIsThePlainOne) {
  Recording recording;
  ASSERT_NO_FATAL_FAILURE(RecordClick({false, true}, recording));
  const POINT& at = recording.m_at;
  const std::vector<std::string> expected = {
      kStartComment, MoveText(at), "Mouse Left Down At Win [0]", "Mouse Left Up", kEndComment};
  EXPECT_EQ(recording.m_actions, expected);
  EXPECT_NE(
      recording.m_saved.find("\r\nMouseMove(" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                             ")\r\nMouseDown(\"left\")-> At Win [0]\r\n"),
      std::string::npos)
      << recording.m_saved;
  EXPECT_EQ(recording.m_saved.find("[Images]"), std::string::npos) << recording.m_saved;
  EXPECT_EQ(
      GetPrivateProfileIntA("Record", "RememberClicks", 1, m_sandbox.PathOf("option.ini").c_str()),
      0u);
}

}  // namespace
