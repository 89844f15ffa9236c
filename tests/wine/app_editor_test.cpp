// End-to-end tests of the robot editor under Wine. Editing a robot (a new name, an end key pressed
// into the hotkey edit, a row moved up and one deleted) saves exactly the expected file under the
// new name, removes the old one and shows the robot in the list, and its start key runs it at once.
// A new robot whose start key is still "None", or is another robot's, is refused with the focus on
// the start key and nothing written; Cancel writes nothing and gives the robots their keys back.
// The editor Ctrl+Alt+R opens reports its saved robot to the main window itself. A stored third
// speed survives an edit; renames happen whole or not at all; names no file can have are refused
// with their reason; the repeat count undoes typing past 999,999; a pasted description cut to
// its limit says so.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/confirm_dlg_ids.h"
#include "res/main_dlg_ids.h"
#include "res/options_dlg_ids.h"
#include "res/repeat_options_dlg_ids.h"
#include "res/robot_edit_dlg_ids.h"
#include "wine/app_fixture.h"

namespace {

// The robot's run moves the pointer to (640, 480): a visible trace that its start key ran it.
const std::vector<std::string> kHelloScript = {"Comment: first", "WAIT(200)", "MouseMove(640, 480)",
                                               "Comment: last"};
RobotFile HelloRobot() {
  RobotFile robot =
      RobotFile{"Hello", kHelloScript, 1, "says hello"}.WithKeys("Ctrl + Shift + <F5>", "<F11>");
  robot.m_useSimilarWin = 1;
  return robot;
}
const std::string kHello = HelloRobot().Text();

// Hello as the editing test saves it: a new name and end key, a row moved up and one deleted.
RobotFile Renamed() {
  RobotFile robot = HelloRobot();
  robot.m_name = "Renamed";
  robot.m_endKey = "Ctrl + Shift + <F9>";
  robot.m_script = {"MouseMove(640, 480)", "WAIT(200)", "Comment: last"};
  return robot;
}
const std::vector<WORD> kHelloStart = {VK_CONTROL, VK_SHIFT, VK_F5};
constexpr POINT kHelloTrace = {640, 480};

constexpr char kNotSet[] =
    "Robot's Start/End Hotkey is not set. Please set the start/End Hotkey for robot.";
constexpr char kStartTaken[] =
    "Start hotkey you specified for this robot has been taken by another robot.\n\nYou may try to "
    "use different "
    "hotkeys like:\n'Ctrl + Shift + Alt + M', 'Ctrl + K', 'Ctrl + Shift + 9'";
constexpr char kDeleteQuestion[] = "Are you sure you want to delete selected robot actions?";

class AppEditor : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(m_sandbox.WriteScriptFile("Hello.txt", kHello));
    ASSERT_NO_FATAL_FAILURE(StartFirst());
    ASSERT_TRUE(driver::WaitUntil([&] { return Robots().RowCount() == 1; }));
  }

  driver::ListView Robots() {
    return driver::ListView(GetDlgItem(m_main, IDC_ROBOT_LIST), m_first->Id());
  }

  HWND WaitForEditor(const char* caption) {
    HWND editor = driver::WaitForWindow({caption, "#32770", m_first->Id(), true});
    EXPECT_NE(editor, nullptr) << caption;
    return editor;
  }

  HWND EditHello() {
    Robots().SetState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_EDIT_ROBOT, 0));
    return WaitForEditor("Edit Robot");
  }

  // The Options dialog's "Start".
  HWND AddRobot() {
    EXPECT_TRUE(driver::Post(m_main, WM_COMMAND, IDC_OPTIONS, 0));
    HWND options = driver::WaitForWindow({"Options", "#32770", m_first->Id(), true});
    EXPECT_NE(options, nullptr);
    EXPECT_TRUE(driver::PressButton(options, IDC_OPTIONS_START));
    return WaitForEditor("Add Robot");
  }

  static void SetText(HWND editor, int control, const std::string& text) {
    driver::Send(GetDlgItem(editor, control), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
  }

  // Clicks into a hotkey edit, presses the chord there and waits until the edit shows `shown`.
  static void PressInto(HWND editor, int control, const std::vector<WORD>& chord,
                        const std::string& shown) {
    HWND edit = GetDlgItem(editor, control);
    RECT rect{};
    GetWindowRect(edit, &rect);
    ASSERT_TRUE(driver::ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    ASSERT_TRUE(driver::WaitUntil([&] { return driver::FocusedWindow(editor) == edit; }))
        << "no focus";
    ASSERT_TRUE(driver::PressChord(chord));
    EXPECT_TRUE(driver::WaitUntil([&] { return driver::ControlText(editor, control) == shown; }))
        << driver::ControlText(editor, control);
  }

  driver::ListView Actions(HWND editor) {
    return driver::ListView(GetDlgItem(editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
  }

  void SelectOnly(HWND editor, int row) {
    driver::ListView actions = Actions(editor);
    for (int i = 0; i < actions.RowCount(); ++i)
      actions.SetState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }

  // Save is refused with `message`, the focus goes to `control`, and the editor stays open.
  void ExpectSaveRefused(HWND editor, const std::string& message, int control) {
    ASSERT_TRUE(driver::PressButton(editor, IDOK));
    HWND box = driver::WaitForWindowShowing(m_first->Id(), message);
    ASSERT_NE(box, nullptr) << message;
    ASSERT_TRUE(driver::Post(box, WM_COMMAND, IDOK, 0));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return driver::FocusedWindow(editor) == GetDlgItem(editor, control); }));
    EXPECT_TRUE(IsWindow(editor));
  }

  // The repeat options dialog opens with its first choice and a count of 1; takes the other choice.
  void RepeatUntilEndKeyWithCount(HWND editor, const std::string& count) {
    ASSERT_TRUE(driver::PressButton(editor, IDC_EDITOR_REPEAT_OPTIONS));
    HWND options = driver::WaitForWindow({"Robot Repeat Options", "#32770", m_first->Id(), true});
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(driver::Send(GetDlgItem(options, IDC_REPEAT_TIMES), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(driver::ControlText(options, IDC_REPEAT_COUNT), "1");
    SetText(options, IDC_REPEAT_COUNT, count);
    driver::Send(GetDlgItem(options, IDC_REPEAT_UNTIL_END_KEY), BM_CLICK, 0, 0);
    ASSERT_TRUE(driver::PressButton(options, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(options); }));
  }

  void Cancel(HWND editor) {
    ASSERT_TRUE(driver::PressButton(editor, IDCANCEL));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
  }

  // The start key runs Hello: the main window has its keys again.
  void ExpectStartKeyRunsHello() {
    const auto traced = [] {
      const POINT at = driver::CursorPosition();
      return at.x == kHelloTrace.x && at.y == kHelloTrace.y;
    };
    EXPECT_TRUE(driver::PressChordUntil(kHelloStart, traced))
        << "the start key did not run the robot";
  }

  // The names of the files in the script folder, as the file system spells them, sorted.
  std::vector<std::string> ScriptFiles() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((m_sandbox.ScriptFolder() + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
  }

  void SaveAndWaitClosed(HWND editor) {
    ASSERT_TRUE(driver::PressButton(editor, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
  }

  // Save fails with `message` in an error box and the editor stays open.
  void ExpectSaveFails(HWND editor, const std::string& message) {
    ASSERT_TRUE(driver::PressButton(editor, IDOK));
    HWND box =
        driver::WaitForWindowShowing(m_first->Id(), "The robot could not be saved.\n\n" + message);
    ASSERT_NE(box, nullptr) << message;
    ASSERT_TRUE(driver::Post(box, WM_COMMAND, IDOK, 0));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindow(editor));
  }

  void ExpectOnlyHelloUnchanged() {
    EXPECT_EQ(m_sandbox.ReadScriptFile("Hello.txt"), kHello);
    EXPECT_EQ(Robots().RowCount(), 1);
    EXPECT_EQ(Robots().Text(0, 1), "Hello");
  }
};

TEST_F(AppEditor, EditedRobotIsSavedUnderItsNewNameAndRunsByItsKey) {
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(driver::ControlText(editor, IDC_EDITOR_REPEAT_SUMMARY), "Run 1 times");
  ASSERT_EQ(Actions(editor).RowCount(), 4);
  EXPECT_EQ(Actions(editor).Text(2, 1), "Mouse move to 640, 480");

  SetText(editor, IDC_EDITOR_NAME, "Renamed");
  ASSERT_NO_FATAL_FAILURE(
      PressInto(editor, IDC_EDITOR_END_KEY, {VK_CONTROL, VK_SHIFT, VK_F9}, "Ctrl + Shift + <F9>"));
  SelectOnly(editor, 2);
  ASSERT_TRUE(driver::PressButton(editor, IDC_EDITOR_MOVE_UP));
  ASSERT_TRUE(
      driver::WaitUntil([&] { return Actions(editor).Text(1, 1) == "Mouse move to 640, 480"; }));
  SelectOnly(editor, 0);
  ASSERT_TRUE(driver::PressButton(editor, IDC_EDITOR_DELETE));
  HWND question = driver::WaitForWindowShowing(m_first->Id(), kDeleteQuestion);
  ASSERT_NE(question, nullptr);
  driver::Send(GetDlgItem(question, IDC_CONFIRM_DONT_SHOW), BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_TRUE(driver::PressButton(question, IDYES));
  ASSERT_TRUE(driver::WaitUntil([&] { return Actions(editor).RowCount() == 3; }));
  EXPECT_EQ(Actions(editor).Text(0, 0), "1");
  EXPECT_EQ(driver::ReadWholeFile(m_sandbox.PathOf("dcm.ini")), "showcofm=0\r\n");

  ASSERT_TRUE(driver::PressButton(editor, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor); }));
  EXPECT_EQ(m_sandbox.ReadScriptFile("Renamed.txt"), Renamed().Text());
  EXPECT_FALSE(driver::FileExists(m_sandbox.ScriptFolder() + "\\Hello.txt"));
  EXPECT_EQ(Robots().Text(0, 1), "Renamed");
  EXPECT_EQ(Robots().Text(0, 3), "Ctrl + Shift + <F9>");
  EXPECT_TRUE(driver::WaitForShown(m_main, true));
  ExpectStartKeyRunsHello();
}

TEST_F(AppEditor, NewRobotWithoutAStartKeyIsRefusedAndNothingWritten) {
  HWND editor = AddRobot();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(driver::ControlText(editor, IDC_EDITOR_START_KEY), "None");
  EXPECT_EQ(driver::ControlText(editor, IDC_EDITOR_END_KEY), "<F11>");
  SetText(editor, IDC_EDITOR_NAME, "Fresh");
  ASSERT_NO_FATAL_FAILURE(ExpectSaveRefused(editor, kNotSet, IDC_EDITOR_START_KEY));
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
  EXPECT_FALSE(driver::FileExists(m_sandbox.ScriptFolder() + "\\Fresh.txt"));
  ExpectOnlyHelloUnchanged();
}

// The chord reaches the hotkey edit only because the robots' keys are unregistered meanwhile.
TEST_F(AppEditor, NewRobotWithAnotherRobotsStartKeyIsRefused) {
  HWND editor = AddRobot();
  ASSERT_NE(editor, nullptr);
  SetText(editor, IDC_EDITOR_NAME, "Other");
  ASSERT_NO_FATAL_FAILURE(
      PressInto(editor, IDC_EDITOR_START_KEY, kHelloStart, "Ctrl + Shift + <F5>"));
  ASSERT_NO_FATAL_FAILURE(ExpectSaveRefused(editor, kStartTaken, IDC_EDITOR_START_KEY));
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
  EXPECT_FALSE(driver::FileExists(m_sandbox.ScriptFolder() + "\\Other.txt"));
  ExpectOnlyHelloUnchanged();
}

TEST_F(AppEditor, CancelWritesNothingAndGivesTheKeysBack) {
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  SetText(editor, IDC_EDITOR_NAME, "Changed");
  SelectOnly(editor, 3);
  ASSERT_TRUE(driver::PressButton(editor, IDC_EDITOR_MOVE_UP));
  ASSERT_TRUE(driver::WaitUntil([&] { return Actions(editor).Text(2, 1) == "Comment: last"; }));
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
  EXPECT_FALSE(driver::FileExists(m_sandbox.ScriptFolder() + "\\Changed.txt"));
  ExpectOnlyHelloUnchanged();
  EXPECT_TRUE(driver::WaitForShown(m_main, true));
  ExpectStartKeyRunsHello();
}

// Ctrl+Alt+S ends the hidden recording and shows the editor whatever the recording did meanwhile.
TEST_F(AppEditor, CtrlAltROpensAnEditorWhoseRobotJoinsTheList) {
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_MENU, 'R'}));
  HWND editor = driver::WaitForWindow({"Add Robot", "#32770", m_first->Id(), false});
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(driver::PressChord({VK_CONTROL, VK_MENU, 'S'}));
  ASSERT_TRUE(driver::WaitForShown(editor, true));
  SetText(editor, IDC_EDITOR_NAME, "Recorded");
  ASSERT_NO_FATAL_FAILURE(PressInto(editor, IDC_EDITOR_START_KEY, {VK_CONTROL, VK_SHIFT, VK_F6},
                                    "Ctrl + Shift + <F6>"));
  ASSERT_NO_FATAL_FAILURE(RepeatUntilEndKeyWithCount(editor, "0"));
  EXPECT_EQ(driver::ControlText(editor, IDC_EDITOR_REPEAT_SUMMARY), "Run until pressing end key");
  ASSERT_TRUE(driver::PressButton(editor, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(editor) || !IsWindowVisible(editor); }));
  // A count typed as 0 is taken as 1.
  EXPECT_NE(
      m_sandbox.ReadScriptFile("Recorded.txt").find("\r\nRepeatOption=1\r\nRepeatTimes=1\r\n"),
      std::string::npos);
  ASSERT_TRUE(driver::WaitUntil([&] { return Robots().RowCount() == 2; }));
  EXPECT_EQ(Robots().Text(1, 1), "Recorded");
  EXPECT_EQ(Robots().Text(1, 2), "Ctrl + Shift + <F6>");
  EXPECT_TRUE(driver::WaitForShown(m_main, true));
  ExpectStartKeyRunsHello();
}

// The speed list offers two speeds: a stored third one stays when the speed is left alone.
TEST_F(AppEditor, AStoredThirdSpeedSurvivesAnEdit) {
  RobotFile third = HelloRobot();
  third.m_originalSpeed = 2;
  ASSERT_TRUE(m_sandbox.WriteScriptFile("Hello.txt", third.Text()));
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(driver::Send(GetDlgItem(editor, IDC_EDITOR_SPEED), CB_GETCURSEL, 0, 0), CB_ERR);
  ASSERT_NO_FATAL_FAILURE(SaveAndWaitClosed(editor));
  EXPECT_EQ(m_sandbox.ReadScriptFile("Hello.txt"), third.Text());
}

// Windows keeps a file's own spelling when it is written under another letter case.
TEST_F(AppEditor, ARenameThatOnlyChangesTheLetterCaseRenamesTheFile) {
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  SetText(editor, IDC_EDITOR_NAME, "HELLO");
  ASSERT_NO_FATAL_FAILURE(SaveAndWaitClosed(editor));
  EXPECT_EQ(ScriptFiles(), std::vector<std::string>{"HELLO.txt"});
  RobotFile saved = HelloRobot();
  saved.m_name = "HELLO";
  EXPECT_EQ(m_sandbox.ReadScriptFile("HELLO.txt"), saved.Text());
  EXPECT_EQ(Robots().Text(0, 1), "HELLO");
}

// A read-only old file cannot go: the new one goes again, so no restart finds two robots.
TEST_F(AppEditor, ARenameWhoseOldFileCannotBeRemovedLeavesTheRobotAsItWas) {
  const std::string hello = m_sandbox.ScriptFolder() + "\\Hello.txt";
  ASSERT_TRUE(SetFileAttributesA(hello.c_str(), FILE_ATTRIBUTE_READONLY));
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  SetText(editor, IDC_EDITOR_NAME, "Renamed");
  ASSERT_NO_FATAL_FAILURE(ExpectSaveFails(
      editor,
      "The old file " + hello +
          " could not be removed: it may be read-only or in use. The robot was left as it was."));
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
  EXPECT_TRUE(SetFileAttributesA(hello.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(ScriptFiles(), std::vector<std::string>{"Hello.txt"});
  ExpectOnlyHelloUnchanged();
}

// Each is refused with its reason before anything is written, temporary files included.
TEST_F(AppEditor, NamesNoFileCanHaveAreRefusedAndNothingIsWritten) {
  const std::string folder = m_sandbox.ScriptFolder();
  const std::size_t longest =
      std::min<std::size_t>(259 - (folder.size() + std::string("\\.txt.tmp").size()), 247);
  const struct {
    std::string m_name;
    std::string m_message;
  } cases[] = {
      {std::string(240, 'a'),
       "Robot name is too long: Windows cannot write a file with so long a name in " + folder +
           ".\nPlease use at most " + std::to_string(longest) + " characters."},
      {"NUL",
       "Robot name cannot be \"NUL\": Windows keeps that name for a device, so no file can have "
       "it.\nPlease "
       "choose another one."},
      {"com1",
       "Robot name cannot be \"com1\": Windows keeps that name for a device, so no file can have "
       "it.\n"
       "Please choose another one."},
      {"   ", "Robot name is only blanks. Please enter robot name."},
  };
  HWND editor = AddRobot();
  ASSERT_NE(editor, nullptr);
  for (const auto& c : cases) {
    SetText(editor, IDC_EDITOR_NAME, c.m_name);
    ASSERT_NO_FATAL_FAILURE(ExpectSaveRefused(editor, c.m_message, IDC_EDITOR_NAME));
  }
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
  EXPECT_EQ(ScriptFiles(), std::vector<std::string>{"Hello.txt"});
  ExpectOnlyHelloUnchanged();
}

// Typed characters that would pass 999,999 are undone, as in the insert pages' counts.
TEST_F(AppEditor, TheRepeatCountUndoesTypingPastItsRange) {
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(driver::PressButton(editor, IDC_EDITOR_REPEAT_OPTIONS));
  HWND options = driver::WaitForWindow({"Robot Repeat Options", "#32770", m_first->Id(), true});
  ASSERT_NE(options, nullptr);
  HWND count = GetDlgItem(options, IDC_REPEAT_COUNT);
  driver::Send(count, EM_SETSEL, 0, -1);
  for (char c : std::string("1234567"))
    driver::Send(count, WM_CHAR, static_cast<unsigned char>(c), 0);
  EXPECT_EQ(driver::ControlText(options, IDC_REPEAT_COUNT), "123456");
  ASSERT_TRUE(driver::PressButton(options, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(options); }));
  EXPECT_EQ(driver::ControlText(editor, IDC_EDITOR_REPEAT_SUMMARY), "Run 123456 times");
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
}

// The description keeps 30,000 characters; a paste of more is cut, and the user told.
TEST_F(AppEditor, APastedDescriptionCutToItsLimitSaysSo) {
  std::string text;
  while (text.size() < 40000) text += "A line of a long text that was pasted.\r\n";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  ASSERT_NE(data, nullptr);
  memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
  GlobalUnlock(data);
  EXPECT_NE(SetClipboardData(CF_TEXT, data), nullptr);
  CloseClipboard();
  HWND editor = EditHello();
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(driver::Post(GetDlgItem(editor, IDC_EDITOR_DESCRIPTION), WM_PASTE, 0, 0));
  HWND box = driver::WaitForWindowShowing(
      m_first->Id(),
      "The description was cut to 30,000 characters: a robot's description cannot be longer.");
  ASSERT_NE(box, nullptr) << driver::ControlText(editor, IDC_EDITOR_DESCRIPTION).size();
  ASSERT_TRUE(driver::Post(box, WM_COMMAND, IDOK, 0));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
  EXPECT_EQ(driver::ControlText(editor, IDC_EDITOR_DESCRIPTION).size(), 30000u);
  ASSERT_NO_FATAL_FAILURE(Cancel(editor));
}

}  // namespace
