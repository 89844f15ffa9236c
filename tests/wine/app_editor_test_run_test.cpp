// End-to-end test of the robot editor's test runs under Wine: a robot edited and not saved types
// into Wine's Notepad by Test as the editor holds it, and by Test from here only from the selected
// line on; the step that fails is selected with its message under the list, counted as the editor
// counts; the robot file stays as it was and the history says the runs came from the editor.
// The end key stops a test run. Show path draws the moves over the screen without sending anything.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "res/confirm_dlg_ids.h"
#include "res/robot_edit_dlg_ids.h"
#include "wine/app_fixture.h"

namespace {

// Where the robot clicks into Notepad's text: near its top left corner, where the editor, which
// opens in the middle of the screen, does not cover it.
POINT TypingPoint(HWND text) {
  RECT rect{};
  GetWindowRect(text, &rect);
  return POINT{rect.left + 60, rect.top + 60};
}

constexpr char kDeleteQuestion[] = "Are you sure you want to delete selected robot actions?";
// The row the test deletes; the failing wait is step 10 in the file and step 9 once it is gone.
constexpr int kDeletedRow = 3;
constexpr int kSecondMoveRow = 4;  // after the deletion
constexpr int kFailingRow = 8;
constexpr int kLongWaitRow = 10;  // after the failing one: only a test from there reaches it

class AppEditorTestRun : public AppFixture {
 protected:
  // Notepad first: the robot clicks into its text before each typing.
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartNotepadInFront());
    const POINT text = TypingPoint(m_notepadText);
    const auto moveTo = [&text](int right) {
      return "MouseMove(" + std::to_string(text.x + right) + ", " + std::to_string(text.y) + ")";
    };
    // Apart, so that the two clicks never make a double click, which would select the word.
    const std::string move = moveTo(0);
    const std::string moveAgain = moveTo(40);
    const std::string click = "MouseClick(\"left\", 1)";
    // As a recording would: the click's window takes the keyboard before the typing starts.
    const std::string settle = "WAIT(300)";
    m_robotText =
        RobotFile{"Typist",
                  {move, click, settle, "Send(\"zero\")", "Send(\"one\")", moveAgain, click, settle,
                   "Send(\"two\")", "WinWait(\"No such window\", \"\", 1, 2)", "WAIT(30000)"}}
            .WithKeys("Ctrl + Shift + <F7>", "<F11>")
            .Text();
    ASSERT_TRUE(m_sandbox.WriteScriptFile("Typist.txt", m_robotText));
    ASSERT_NO_FATAL_FAILURE(OpenEditorWindow(EditorFor::kFirstRobot));
  }

  driver::ListView Actions() {
    return driver::ListView(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
  }

  void SelectOnly(int row) {
    driver::ListView actions = Actions();
    for (int i = 0; i < actions.RowCount(); ++i)
      actions.SetState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }

  std::vector<int> SelectedRows() {
    HWND list = GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST);
    std::vector<int> rows;
    for (int i = 0; i < Actions().RowCount(); ++i) {
      if (driver::Send(list, LVM_GETITEMSTATE, i, LVIS_SELECTED).value_or(0) != 0)
        rows.push_back(i);
    }
    return rows;
  }

  // Presses `button`; the editor hides for the run and comes back saying how it ended.
  std::string TestBy(int button) {
    driver::Send(GetDlgItem(m_editor, IDC_EDITOR_TEST_OUTCOME), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(""));
    EXPECT_TRUE(driver::PressButton(m_editor, button));
    EXPECT_TRUE(driver::WaitForShown(m_editor, false)) << "the editor stayed in sight";
    EXPECT_TRUE(driver::WaitUntil([&] {
      return driver::IsShown(m_editor) &&
             !driver::ControlText(m_editor, IDC_EDITOR_TEST_OUTCOME).empty();
    }));
    return driver::ControlText(m_editor, IDC_EDITOR_TEST_OUTCOME);
  }

  std::string NotepadText() { return driver::WindowText(m_notepadText); }

  std::string m_robotText;
};

TEST_F(AppEditorTestRun, TestsRunTheUnsavedRobotAndShowTheFailedStep) {
  ASSERT_TRUE(driver::WaitUntil([&] { return Actions().RowCount() == 11; }));
  SelectOnly(kDeletedRow);
  ASSERT_TRUE(driver::PressButton(m_editor, IDC_EDITOR_DELETE));
  HWND question = driver::WaitForWindowShowing(m_first->Id(), kDeleteQuestion);
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(driver::PressButton(question, IDYES));
  ASSERT_TRUE(driver::WaitUntil([&] { return Actions().RowCount() == 10; }));

  const std::string whole = TestBy(IDC_EDITOR_TEST);
  EXPECT_EQ(NotepadText(), "onetwo");
  EXPECT_EQ(whole.rfind("Step 9 failed: ", 0), 0u) << whole;
  EXPECT_NE(whole.find("No such window"), std::string::npos) << whole;
  EXPECT_EQ(SelectedRows(), std::vector<int>{kFailingRow});

  driver::Send(m_notepadText, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  SelectOnly(kSecondMoveRow);
  const std::string fromHere = TestBy(IDC_EDITOR_TEST_FROM_HERE);
  EXPECT_EQ(NotepadText(), "two");
  EXPECT_EQ(fromHere.rfind("Step 9 failed: ", 0), 0u) << fromHere;

  EXPECT_EQ(m_sandbox.ReadScriptFile("Typist.txt"), m_robotText);
  const std::string history = driver::ReadWholeFile(m_sandbox.PathOf("runs\\history.tsv"));
  std::size_t editorRuns = 0;
  for (std::size_t at = history.find("\tTypist\teditor\t"); at != std::string::npos;
       at = history.find("\tTypist\teditor\t", at + 1))
    ++editorRuns;
  EXPECT_EQ(editorRuns, 2u) << history;

  ASSERT_TRUE(driver::PressButton(m_editor, IDCANCEL));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(m_editor); }));
  EXPECT_EQ(m_sandbox.ReadScriptFile("Typist.txt"), m_robotText);
}

// The drawing of the robot's path: topmost, click-through, its marks on the screen at the two
// moves' points over Notepad, which gets no input; the highlight follows the selected step and
// Escape ends the drawing, not the editor.
TEST_F(AppEditorTestRun, ShowPathDrawsTheMovesOverTheScreenAndSendsNothing) {
  constexpr unsigned kMoveColour = 0xE02020;
  constexpr unsigned kHighlightColour = 0xFFE000;
  constexpr int kSecondMoveInFile = 5;
  constexpr int kHighlightRing = 12;  // its radius at 96 DPI
  const POINT first = TypingPoint(m_notepadText);
  const POINT second{first.x + 40, first.y};
  ASSERT_TRUE(driver::WaitUntil([&] { return Actions().RowCount() == 11; }));
  SelectOnly(0);
  const POINT pointer = driver::CursorPosition();
  ASSERT_TRUE(driver::PressButton(m_editor, IDC_EDITOR_SHOW_PATH));
  HWND overlay = driver::WaitForWindow({"", "MorvantaPathOverlay", m_first->Id(), true});
  ASSERT_NE(overlay, nullptr);
  const LONG_PTR exStyle = GetWindowLongPtrA(overlay, GWL_EXSTYLE);
  EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED),
            WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_LAYERED);
  EXPECT_NE(GetAncestor(WindowFromPoint(first), GA_ROOT), overlay) << "not click-through";
  // Beside the centres: the first move's click crosses its point.
  EXPECT_TRUE(driver::WaitUntil([&] {
    return driver::PixelAt(first.x + 3, first.y) == kMoveColour &&
           driver::PixelAt(second.x + 3, second.y) == kMoveColour;
  })) << std::hex
      << driver::PixelAt(first.x + 3, first.y) << " " << driver::PixelAt(second.x + 3, second.y);
  EXPECT_TRUE(driver::WaitUntil(
      [&] { return driver::PixelAt(first.x - kHighlightRing, first.y) == kHighlightColour; }));

  SelectOnly(kSecondMoveInFile);
  EXPECT_TRUE(driver::WaitUntil([&] {
    return driver::PixelAt(second.x - kHighlightRing, second.y) == kHighlightColour &&
           driver::PixelAt(first.x - kHighlightRing, first.y) != kHighlightColour;
  }));
  EXPECT_EQ(NotepadText(), "");
  const POINT after = driver::CursorPosition();
  EXPECT_TRUE(after.x == pointer.x && after.y == pointer.y) << "the pointer moved";

  ASSERT_TRUE(driver::ParkPointer());
  ASSERT_TRUE(driver::PressKey(VK_ESCAPE));
  EXPECT_TRUE(driver::WaitUntil([&] { return !IsWindow(overlay); }));
  EXPECT_TRUE(IsWindow(m_editor));
  EXPECT_EQ(NotepadText(), "");
}

// The end key typed in the editor ends a test run, which the robots' own keys could not: they are
// off while the editor is open.
TEST_F(AppEditorTestRun, TheEndKeyStopsATestRun) {
  ASSERT_TRUE(driver::WaitUntil([&] { return Actions().RowCount() == 11; }));
  SelectOnly(kLongWaitRow);
  ASSERT_TRUE(driver::PressButton(m_editor, IDC_EDITOR_TEST_FROM_HERE));
  ASSERT_TRUE(driver::WaitForShown(m_editor, false));
  ASSERT_TRUE(driver::ParkPointer());
  ASSERT_TRUE(driver::PressKey(VK_F11));
  EXPECT_TRUE(driver::WaitUntil([&] {
    return driver::IsShown(m_editor) && driver::ControlText(m_editor, IDC_EDITOR_TEST_OUTCOME) ==
                                            "The test was stopped by the end key.";
  })) << driver::ControlText(m_editor, IDC_EDITOR_TEST_OUTCOME);
}

}  // namespace
