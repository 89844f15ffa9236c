// End-to-end tests of the robot editor's insert pages under Wine: lines inserted from every page
// in the order composed, saved and run against a window of the test; the pointer hotkeys; the
// numeric edits; tags, loops and the colour list; the pick colour and measure path dialogs; the
// help link without the manual; the window wait line and the step options, its radio buttons and
// its tag list.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "driver/driver.h"
#include "res/color_compare_page_ids.h"
#include "res/key_input_page_ids.h"
#include "res/main_dlg_ids.h"
#include "res/measure_path_dlg_ids.h"
#include "res/mouse_input_page_ids.h"
#include "res/options_dlg_ids.h"
#include "res/other_input_page_ids.h"
#include "res/pick_color_dlg_ids.h"
#include "res/robot_edit_dlg_ids.h"
#include "res/step_options_dlg_ids.h"
#include "wine/app_fixture.h"

namespace {

constexpr COLORREF kTargetColour = RGB(0x20, 0xC0, 0x60);
constexpr char kXNotWhole[] = "X must be a whole number of pixels, such as 120 or -5.";
constexpr char kYNotWhole[] = "Y must be a whole number of pixels, such as 120 or -5.";

// A window of the test on its own thread, below where the editor opens: a coloured face to pick
// from and an edit that receives what a robot types. Closed and joined when the object dies.
class TargetWindow {
 public:
  // The atomics are declared before m_thread, so they already hold nullptr when Run starts writing
  // them. The constructor blocks until Run has created the edit. Run sets m_window first, so the
  // wait covers both windows.
  TargetWindow() : m_thread([this] { Run(); }) {
    driver::WaitUntil([this] { return m_edit.load() != nullptr; });
  }
  // WM_CLOSE reaches DefWindowProcA, which destroys the window. Procedure then posts the quit
  // message, GetMessageA returns 0, Run returns and join completes.
  ~TargetWindow() {
    if (m_window.load() != nullptr) PostMessageA(m_window.load(), WM_CLOSE, 0, 0);
    m_thread.join();
  }

  HWND Edit() const { return m_edit.load(); }
  // A point of the window's coloured face, left of the edit.
  POINT FacePoint() const {
    // The rect is in screen coordinates. Going 30 pixels in from the left and bottom edges lands
    // on the painted background, left of the edit, which starts at client x 100.
    RECT rect{};
    GetWindowRect(m_window.load(), &rect);
    return {rect.left + 30, rect.bottom - 30};
  }

 private:
  // WM_DESTROY is the only message handled here. Its quit message is what ends the loop in Run and
  // lets the destructor's join return.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void Run() {
    WNDCLASSA type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = GetModuleHandleA(nullptr);
    type.lpszClassName = "PagesTarget";
    // The class background brush paints the client area in kTargetColour. The pick colour test
    // reads this colour back as 20C060 and 32,192,96.
    type.hbrBackground = CreateSolidBrush(kTargetColour);
    RegisterClassA(&type);
    HWND window =
        CreateWindowExA(0, "PagesTarget", "Pages target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 700,
                        840, 400, 150, nullptr, nullptr, type.hInstance, nullptr);
    // This store must come before the edit's, because the constructor waits only on m_edit.
    m_window = window;
    m_edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                             100, 20, 260, 24, window, nullptr, type.hInstance, nullptr);
    MSG message;
    // The loop stops on WM_QUIT (0) and also on an error (-1), because it only continues while the
    // result is greater than 0.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  std::atomic<HWND> m_window{nullptr};
  std::atomic<HWND> m_edit{nullptr};
  std::thread m_thread;
};

// Each test first calls OpenEditor, which fills the four page handles below. The other helpers
// read those handles and the editor's action list through m_editor and m_first.
class EditorPages : public AppFixture {
 protected:
  // The editor, with its four pages.
  void OpenEditor(EditorFor robot = EditorFor::kNewRobot) {
    // The editor may show before its pages exist. WaitUntil therefore retries until a control
    // known to sit on each page has been found in all four dialogs.
    ASSERT_NO_FATAL_FAILURE(OpenEditorWindow(robot));
    ASSERT_TRUE(driver::WaitUntil([this] {
      m_keyPage = driver::FindDialogHolding(m_editor, IDC_KEY_PRESS_SPIN);
      m_mousePage = driver::FindDialogHolding(m_editor, IDC_MOUSE_CLICK_INSERT);
      m_otherPage = driver::FindDialogHolding(m_editor, IDC_OTHER_WAIT_INSERT);
      m_colorPage = driver::FindDialogHolding(m_editor, IDC_COLOR_INSERT);
      return m_keyPage && m_mousePage && m_otherPage && m_colorPage;
    }));
  }

  driver::ListView ActionList() {
    // The list belongs to the program's process, so the helper is given that process id along with
    // the handle.
    return driver::ListView(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
  }

  std::vector<std::string> ListedLines() {
    driver::ListView list(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
    std::vector<std::string> lines;
    // Only column 1, the line's text, is read for each row. For example, "Mouse move to 640, 480".
    for (int row = 0; row < list.RowCount(); ++row) lines.push_back(list.Text(row, 1));
    return lines;
  }

  // Presses an insert button and waits until the list has grown by `added` lines.
  void Insert(HWND page, int button, int added = 1) {
    driver::ListView list(GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST), m_first->Id());
    // The count is taken before the press, so the wait below detects growth even when the list
    // already holds lines.
    const int before = list.RowCount();
    ASSERT_TRUE(driver::PressButton(page, button));
    // The wait needs exactly before + added rows. A colour test adds 3 rows (If, Else, EndIf), so
    // calling it with the default of 1 would time out.
    ASSERT_TRUE(driver::WaitUntil([&] { return list.RowCount() == before + added; }))
        << "button " << button;
  }

  // The button inserts nothing, says `message` and puts the focus on `field`.
  void ExpectInsertRefused(HWND page, int button, const std::string& message, int field) {
    // The order matters. Count first, press, find the box by its exact text, dismiss it, and wait
    // until it is gone. Only then is focus checked, because the box holds the focus while open.
    const int before = ActionList().RowCount();
    ASSERT_TRUE(driver::PressButton(page, button));
    HWND box = driver::WaitForWindowShowing(m_first->Id(), message);
    ASSERT_NE(box, nullptr) << message;
    ASSERT_TRUE(driver::PressButton(box, IDOK));
    ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(driver::WaitUntil(
        [&] { return driver::FocusedWindow(m_editor) == GetDlgItem(page, field); }));
    // The count is compared after the box has closed, so a line inserted late would still be
    // caught.
    EXPECT_EQ(ActionList().RowCount(), before);
  }

  static void SetText(HWND page, int id, const std::string& text) {
    // WM_SETTEXT sends no WM_CHAR, so it bypasses the per-character filtering that Type goes
    // through. The tests use it to put "-" or an empty text into the numeric fields.
    driver::Send(GetDlgItem(page, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  static void Select(HWND page, int id, int index) {
    // CB_SETCURSEL changes the selection without sending the page a CBN_SELCHANGE notification.
    driver::Send(GetDlgItem(page, id), CB_SETCURSEL, index, 0);
  }
  // Characters as typed, after selecting the whole text when `replace` is set.
  static void Type(HWND page, int id, const std::string& characters, bool replace) {
    HWND edit = GetDlgItem(page, id);
    // Selecting 0 to -1 selects the whole text, so the first character replaces it. Setting both
    // ends to 0x7FFF puts the caret past the end, so characters append: "1" followed by "2" gives
    // "12".
    if (replace)
      driver::Send(edit, EM_SETSEL, 0, -1);
    else
      driver::Send(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
    // The cast keeps characters above 127 from becoming negative WPARAM values.
    for (char c : characters) driver::Send(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  static std::string Text(HWND page, int id) { return driver::ControlText(page, id); }

  // Points at a screen point and presses a chord there once the pages show the point: the mouse
  // page captures the point it shows, and a chord pressed while Wine still moves the pointer into
  // a window could lose its modifiers.
  void PointAndPress(int x, int y, const std::vector<WORD>& chord) {
    ASSERT_TRUE(SetCursorPos(x, y));
    // The mouse page shows X as a bare number, while the colour page shows Y with a "Y : " prefix.
    // Both must match before the chord is sent.
    ASSERT_TRUE(driver::WaitUntil([&] {
      return Text(m_mousePage, IDC_MOUSE_POINT_X) == std::to_string(x) &&
             Text(m_colorPage, IDC_COLOR_MOUSE_Y) == "Y : " + std::to_string(y);
    }));
    ASSERT_TRUE(driver::PressChordAt(x, y, chord));
  }

  HWND m_keyPage = nullptr;
  HWND m_mousePage = nullptr;
  HWND m_otherPage = nullptr;
  HWND m_colorPage = nullptr;
};

// Ctrl+Alt+P fills the mouse move fields and Ctrl+Alt+C fills the colour point fields, each at the
// pointer's position.
TEST_F(EditorPages, PointerHotkeysFillThePointFieldsWhereverThePointerIs) {
  OpenEditor();
  PointAndPress(123, 234, {VK_CONTROL, VK_MENU, 'P'});
  EXPECT_TRUE(driver::WaitUntil([&] {
    return Text(m_mousePage, IDC_MOUSE_MOVE_X) == "123" &&
           Text(m_mousePage, IDC_MOUSE_MOVE_Y) == "234";
  })) << Text(m_mousePage, IDC_MOUSE_MOVE_X)
      << ", " << Text(m_mousePage, IDC_MOUSE_MOVE_Y);
  // The pointer-tracking field still shows the pointer, which has not moved since the chord.
  EXPECT_EQ(Text(m_mousePage, IDC_MOUSE_POINT_X), "123");
  PointAndPress(345, 456, {VK_CONTROL, VK_MENU, 'C'});
  EXPECT_TRUE(driver::WaitUntil([&] {
    return Text(m_colorPage, IDC_COLOR_POINT_X) == "345" &&
           Text(m_colorPage, IDC_COLOR_POINT_Y) == "456";
  }));
  // The hotkey leaves the choice of point alone.
  EXPECT_EQ(driver::Send(GetDlgItem(m_colorPage, IDC_COLOR_POINT_UNDER_MOUSE), BM_GETCHECK, 0, 0),
            BST_CHECKED);
}

TEST_F(EditorPages, NumericEditsKeepANumberInRangeAndMovesNeedBothCoordinates) {
  OpenEditor();
  // The key count starts at 1. Typing "0" over it is refused, so "1" stays. Appending "-x "
  // changes nothing, and appending "2" gives "12".
  EXPECT_EQ(Text(m_keyPage, IDC_KEY_PRESS_COUNT), "1");
  Type(m_keyPage, IDC_KEY_PRESS_COUNT, "0", true);
  EXPECT_EQ(Text(m_keyPage, IDC_KEY_PRESS_COUNT), "1");
  Type(m_keyPage, IDC_KEY_PRESS_COUNT, "-x ", false);
  EXPECT_EQ(Text(m_keyPage, IDC_KEY_PRESS_COUNT), "1");
  Type(m_keyPage, IDC_KEY_PRESS_COUNT, "2", false);
  EXPECT_EQ(Text(m_keyPage, IDC_KEY_PRESS_COUNT), "12");
  Type(m_otherPage, IDC_OTHER_WAIT_INTERVAL, "99999", true);
  // Typing "99999" over the interval keeps only the first four digits.
  EXPECT_EQ(Text(m_otherPage, IDC_OTHER_WAIT_INTERVAL), "9999");

  // In a relative field the minus is kept only in first place: "-60" stays as typed, while "3-0"
  // loses its minus and becomes "30".
  Type(m_mousePage, IDC_MOUSE_RELATIVE_X, "-60", true);
  Type(m_mousePage, IDC_MOUSE_RELATIVE_Y, "3-0", true);
  EXPECT_EQ(Text(m_mousePage, IDC_MOUSE_RELATIVE_X), "-60");
  EXPECT_EQ(Text(m_mousePage, IDC_MOUSE_RELATIVE_Y), "30");
  // This inserts "Relative mouse move -60, 30", the first line of the expected list below.
  Insert(m_mousePage, IDC_MOUSE_RELATIVE_INSERT);

  // Without a number in X or Y the move and colour buttons insert nothing and say why.
  SetText(m_mousePage, IDC_MOUSE_MOVE_X, "");
  // Y is set to a valid value so that the move insert is refused for X alone.
  SetText(m_mousePage, IDC_MOUSE_MOVE_Y, "480");
  SetText(m_mousePage, IDC_MOUSE_RELATIVE_X, "-");
  ASSERT_NO_FATAL_FAILURE(
      ExpectInsertRefused(m_mousePage, IDC_MOUSE_MOVE_INSERT, kXNotWhole, IDC_MOUSE_MOVE_X));
  ASSERT_NO_FATAL_FAILURE(ExpectInsertRefused(m_mousePage, IDC_MOUSE_RELATIVE_INSERT, kXNotWhole,
                                              IDC_MOUSE_RELATIVE_X));
  // BM_CLICK selects the fixed-point radio so that the point fields are read. The empty Y is then
  // what gets refused.
  driver::Send(GetDlgItem(m_colorPage, IDC_COLOR_FOLLOWING_POINT), BM_CLICK, 0, 0);
  SetText(m_colorPage, IDC_COLOR_POINT_X, "5");
  SetText(m_colorPage, IDC_COLOR_POINT_Y, "");
  ASSERT_NO_FATAL_FAILURE(
      ExpectInsertRefused(m_colorPage, IDC_COLOR_INSERT, kYNotWhole, IDC_COLOR_POINT_Y));
  // Y still holds 480 from before the refusals, so the move becomes "Mouse move to 640, 480".
  SetText(m_mousePage, IDC_MOUSE_MOVE_X, "640");
  Insert(m_mousePage, IDC_MOUSE_MOVE_INSERT);
  EXPECT_EQ(ListedLines(),
            (std::vector<std::string>{"Relative mouse move -60, 30", "Mouse move to 640, 480"}));
}

TEST_F(EditorPages, TagsAreCheckedAndListedOnceAndTheHelpLinkSaysWhenTheManualIsMissing) {
  OpenEditor();
  // A space is not a letter, digit or underscore, so this name is refused.
  SetText(m_otherPage, IDC_OTHER_TAG_NAME, "two words");
  ASSERT_TRUE(driver::PressButton(m_otherPage, IDC_OTHER_TAG_INSERT));
  HWND refusal = driver::WaitForWindowShowing(m_first->Id(),
                                              "A tag name may contain only letters, digits and "
                                              "underscores (_). Please choose another name.");
  ASSERT_NE(refusal, nullptr);
  ASSERT_TRUE(driver::PressButton(refusal, IDOK));
  // "again" and "AGAIN" each insert their own TAG line.
  for (const char* name : {"again", "AGAIN", "done"}) {
    SetText(m_otherPage, IDC_OTHER_TAG_NAME, name);
    Insert(m_otherPage, IDC_OTHER_TAG_INSERT);
  }
  HWND tags = GetDlgItem(m_otherPage, IDC_OTHER_SWITCH_TAG);
  // The switch list holds only 2 names, even though three tags were inserted, because "again" and
  // "AGAIN" are listed once.
  EXPECT_EQ(driver::Send(tags, CB_GETCOUNT, 0, 0), 2);
  // Index 1 is "done", as the inserted "Switch to TAG done" line shows.
  Select(m_otherPage, IDC_OTHER_SWITCH_TAG, 1);
  Insert(m_otherPage, IDC_OTHER_SWITCH_INSERT);
  EXPECT_EQ(ListedLines(),
            (std::vector<std::string>{"TAG again", "TAG AGAIN", "TAG done", "Switch to TAG done"}));

  // The sandbox has no manual, so the link reports the index.html path it looked for under the
  // sandbox folder.
  ASSERT_TRUE(driver::PressButton(m_colorPage, IDC_COLOR_HELP_LINK));
  HWND message = driver::WaitForWindowShowing(
      m_first->Id(), "Unable to load web " + m_sandbox.Folder() + "\\Help\\index.html.");
  ASSERT_NE(message, nullptr);
  ASSERT_TRUE(driver::PressButton(message, IDOK));
}

// The measure dialog reports the second point minus the first. Here that is (40 - 100, 130 - 100)
// = (-60, 30). OK copies the result into the relative move fields.
TEST_F(EditorPages, MeasurePathFillsTheRelativeMove) {
  OpenEditor();
  ASSERT_TRUE(driver::PressButton(m_mousePage, IDC_MOUSE_MEASURE_LINK));
  HWND measure = driver::WaitForWindow({"Measure Path", "#32770", m_first->Id(), true});
  ASSERT_NE(measure, nullptr);
  // Ctrl+Alt+1 records the first point where the chord is pressed, and Ctrl+Alt+2 records the
  // second.
  ASSERT_TRUE(driver::PressChordAt(100, 100, {VK_CONTROL, VK_MENU, '1'}));
  ASSERT_TRUE(
      driver::WaitUntil([&] { return Text(measure, IDC_MEASURE_POINT1) == "( 100, 100 )"; }));
  ASSERT_TRUE(driver::PressChordAt(40, 130, {VK_CONTROL, VK_MENU, '2'}));
  ASSERT_TRUE(driver::WaitUntil([&] {
    return Text(measure, IDC_MEASURE_RELATIVE) == "( -60, 30 )";
  })) << Text(measure, IDC_MEASURE_RELATIVE);
  ASSERT_TRUE(driver::PressButton(measure, IDOK));
  EXPECT_TRUE(driver::WaitUntil([&] {
    return Text(m_mousePage, IDC_MOUSE_RELATIVE_X) == "-60" &&
           Text(m_mousePage, IDC_MOUSE_RELATIVE_Y) == "30";
  }));
}

TEST_F(EditorPages, PickedColoursGoOnTopOfTheColourList) {
  TargetWindow target;
  OpenEditor();
  HWND colors = GetDlgItem(m_colorPage, IDC_COLOR_LIST);
  // The colour list starts with 5 entries, and a picked colour makes 6.
  EXPECT_EQ(driver::Send(colors, CB_GETCOUNT, 0, 0), 5);

  ASSERT_TRUE(driver::PressButton(m_colorPage, IDC_COLOR_GET_LINK));
  HWND pick = driver::WaitForWindow({"Pick color", "#32770", m_first->Id(), true});
  ASSERT_NE(pick, nullptr);
  const POINT icon = driver::CentreOf(GetDlgItem(pick, IDC_PICK_ICON));
  const POINT face = target.FacePoint();
  // Dragging the dialog's icon onto the target's face picks the colour and position under the drop
  // point.
  ASSERT_TRUE(driver::DragFromTo(icon.x, icon.y, face.x, face.y));
  EXPECT_TRUE(driver::WaitUntil([&] { return Text(pick, IDC_PICK_HEX) == "20C060"; }))
      << Text(pick, IDC_PICK_HEX);
  EXPECT_EQ(Text(pick, IDC_PICK_RGB), "32,192,96");
  EXPECT_EQ(Text(pick, IDC_PICK_POSITION), std::to_string(face.x) + ", " + std::to_string(face.y));
  // With this box checked, OK also fills the colour page's point fields with the picked position
  // and checks the fixed-point radio.
  driver::Send(GetDlgItem(pick, IDC_PICK_ADD_POSITION), BM_SETCHECK, BST_CHECKED, 0);
  ASSERT_TRUE(driver::PressButton(pick, IDOK));

  ASSERT_TRUE(driver::WaitUntil([&] { return driver::Send(colors, CB_GETCOUNT, 0, 0) == 6; }));
  // The new colour goes in at index 0 and becomes the selection. Its item data is the COLORREF
  // itself.
  EXPECT_EQ(driver::Send(colors, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(driver::Send(colors, CB_GETITEMDATA, 0, 0), static_cast<LRESULT>(kTargetColour));
  EXPECT_EQ(driver::Send(GetDlgItem(m_colorPage, IDC_COLOR_FOLLOWING_POINT), BM_GETCHECK, 0, 0),
            BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(m_colorPage, IDC_COLOR_POINT_X)));
  EXPECT_EQ(Text(m_colorPage, IDC_COLOR_POINT_X), std::to_string(face.x));
  // Comparison index 1 appears in the line as the word "Unqual", not "Equal".
  Select(m_colorPage, IDC_COLOR_COMPARISON, 1);
  Insert(m_colorPage, IDC_COLOR_INSERT, 3);
  EXPECT_EQ(ListedLines(),
            (std::vector<std::string>{"If color at (" + std::to_string(face.x) + ", " +
                                          std::to_string(face.y) + ") Unqual to #20C060, Then",
                                      "Else", "EndIf"}));
}

// The robot's lines as the file stores them, from "[Script]" to the next section.
std::vector<std::string> ScriptLines(const std::string& file) {
  // An empty result means the file has no "[Script]" line followed by CRLF.
  std::vector<std::string> lines;
  std::size_t at = file.find("[Script]\r\n");
  if (at == std::string::npos) return lines;
  // The 10 skipped characters are "[Script]" and its CRLF. Reading stops at the end or at a line
  // starting with '['. For example, "[Script]\r\nA\r\nB\r\n[X]" gives {"A", "B"}.
  for (at += 10; at < file.size() && file[at] != '[';) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    // A last line without CRLF ends the loop by moving to the end of the file.
    at = end == std::string::npos ? file.size() : end + 2;
  }
  return lines;
}

// The robot moves to the target's edit and double-clicks it. It types "ab" five times in a loop,
// then presses C. A GOTO skips the "WRONG" text, so the edit must end up holding exactly
// "ababababab" followed by "c".
TEST_F(EditorPages, ARobotComposedOnEveryPageIsSavedAsComposedAndRuns) {
  TargetWindow target;
  OpenEditor();
  const POINT edit = driver::CentreOf(target.Edit());
  const std::string x = std::to_string(edit.x);
  const std::string y = std::to_string(edit.y);
  // Ctrl+Alt+P over the edit's centre puts the edit's screen position into the move fields.
  PointAndPress(edit.x, edit.y, {VK_CONTROL, VK_MENU, 'P'});
  ASSERT_TRUE(driver::WaitUntil([&] { return Text(m_mousePage, IDC_MOUSE_MOVE_Y) == y; }));
  Insert(m_mousePage, IDC_MOUSE_MOVE_INSERT);
  SetText(m_mousePage, IDC_MOUSE_CLICK_COUNT, "2");
  Insert(m_mousePage, IDC_MOUSE_CLICK_INSERT);
  SetText(m_otherPage, IDC_OTHER_LOOP_COUNT, "5");
  Insert(m_otherPage, IDC_OTHER_LOOP_START_INSERT);
  SetText(m_otherPage, IDC_OTHER_INPUT_TEXT, "ab");
  Insert(m_otherPage, IDC_OTHER_INPUT_TEXT_INSERT);
  Insert(m_otherPage, IDC_OTHER_LOOP_END_INSERT);
  // Ctrl+C in the key field shows the key pressed last.
  const POINT keyField = driver::CentreOf(GetDlgItem(m_keyPage, IDC_KEY_TO_PRESS));
  ASSERT_TRUE(driver::ClickAt(keyField.x, keyField.y));
  // The chord is repeated until the field shows "C". In the run, that key press types a lowercase
  // "c".
  ASSERT_TRUE(driver::PressChordUntil({VK_CONTROL, 'C'},
                                      [&] { return Text(m_keyPage, IDC_KEY_TO_PRESS) == "C"; }));
  Insert(m_keyPage, IDC_KEY_INSERT);
  SetText(m_otherPage, IDC_OTHER_WAIT_INTERVAL, "1");
  // Unit index 1 gives "Wait 1 seconds", which is saved as WAIT(1000).
  Select(m_otherPage, IDC_OTHER_WAIT_UNIT, 1);
  Insert(m_otherPage, IDC_OTHER_WAIT_INSERT);
  // The jump goes before its tag, over a line that must not run.
  SetText(m_otherPage, IDC_OTHER_TAG_NAME, "done");
  Insert(m_otherPage, IDC_OTHER_TAG_INSERT);
  // With the tag row selected, the switch line and then the "WRONG" text are inserted above it, as
  // the expected list shows.
  ASSERT_TRUE(ActionList().SetState(ActionList().RowCount() - 1, LVIS_SELECTED | LVIS_FOCUSED,
                                    LVIS_SELECTED | LVIS_FOCUSED));
  Insert(m_otherPage, IDC_OTHER_SWITCH_INSERT);
  SetText(m_otherPage, IDC_OTHER_INPUT_TEXT, "WRONG");
  Insert(m_otherPage, IDC_OTHER_INPUT_TEXT_INSERT);
  // The colour test with row 2 selected takes rows 2 to 4; the selected line moves to row 5.
  ASSERT_TRUE(ActionList().SetState(ActionList().RowCount() - 1, 0, LVIS_SELECTED | LVIS_FOCUSED));
  ASSERT_TRUE(ActionList().SetState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED));
  Insert(m_colorPage, IDC_COLOR_INSERT, 3);
  HWND list = GetDlgItem(m_editor, IDC_EDITOR_ACTION_LIST);
  // Searching from -1 returns the first selected index. Row 1 moved down past the three inserted
  // lines to index 4.
  EXPECT_EQ(driver::Send(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 4);
  const std::vector<std::string> composed = {"Mouse move to " + x + ", " + y,
                                             "If color at mouse point Equal to #000000, Then",
                                             "Else",
                                             "EndIf",
                                             "Mouse Left Click, 2 times",
                                             "Start loop1, loop 5 times",
                                             "Input text ab",
                                             "End loop block",
                                             "Key Press C",
                                             "Wait 1 seconds",
                                             "Switch to TAG done",
                                             "Input text WRONG",
                                             "TAG done"};
  // The colour test's defaults, the mouse point and #000000, are saved as
  // CheckColor(-1,-1,0,0,0,0).
  ASSERT_EQ(ListedLines(), composed);

  SetText(m_editor, IDC_EDITOR_NAME, "Composed");
  SetText(m_editor, IDC_EDITOR_START_KEY, "Ctrl + Shift + <F6>");
  ASSERT_TRUE(driver::PressButton(m_editor, IDOK));
  // The editor hiding after OK is what shows that saving has finished before the file is read.
  ASSERT_TRUE(driver::WaitForShown(m_editor, false));
  EXPECT_EQ(ScriptLines(m_sandbox.ReadScriptFile("Composed.txt")),
            (std::vector<std::string>{"MouseMove(" + x + ", " + y + ")",
                                      "If CheckColor(-1,-1,0,0,0,0) Then", "Else", "EndIf",
                                      "MouseClick(\"left\", 2)", "For $count1 = 1 To 5",
                                      "Send(\"ab\")", "Next", "KeySend(\"\",\"\",\"\",\"C\", 1)",
                                      "WAIT(1000)", "GOTO $done", "Send(\"WRONG\")", "TAG $done"}));

  // A second process runs the saved robot by its name, typing into the still-open target window.
  driver::Process second = Start("-a \"Composed\"");
  ASSERT_TRUE(second.Valid());
  EXPECT_TRUE(driver::WaitUntil([&] {
    return driver::WindowText(target.Edit()) ==
           "ababababab"
           "c";
  })) << driver::WindowText(target.Edit());
}

TEST_F(EditorPages, NewLoopsNumberAboveTheLoopsOfTheEditedRobot) {
  // The edited robot already uses $count7, shown as loop7.
  ASSERT_TRUE(m_sandbox.WriteScriptFile(
      "Loops.txt", RobotFile{"Loops", {"For $count7 = 1 To 2", "Next"}}.Text()));
  OpenEditor(EditorFor::kFirstRobot);
  // New loops take the next free numbers, 8 and then 9, and each starts with a count of 1.
  Insert(m_otherPage, IDC_OTHER_LOOP_START_INSERT);
  Insert(m_otherPage, IDC_OTHER_LOOP_START_INSERT);
  EXPECT_EQ(ListedLines(),
            (std::vector<std::string>{"Start loop7, loop 2 times", "End loop block",
                                      "Start loop8, loop 1 times", "Start loop9, loop 1 times"}));
}

// The window wait comes from the Other Input page; the step options' radio buttons, figures and tag
// list (picked with the keyboard, as a user picks) go into the robot on Save.
TEST_F(EditorPages, StepOptionsChooseWhatAFailedStepDoesAndSaveWritesIt) {
  OpenEditor();
  // An empty title is refused, and the focus goes to the title field.
  ASSERT_NO_FATAL_FAILURE(ExpectInsertRefused(
      m_otherPage, IDC_OTHER_WINDOW_INSERT,
      "Type the window's title, or its beginning, without double quotes.", IDC_OTHER_WINDOW_TITLE));
  SetText(m_otherPage, IDC_OTHER_WINDOW_TITLE, "Pages target");
  Insert(m_otherPage, IDC_OTHER_WINDOW_INSERT);

  // This lambda opens the step options dialog and returns it, or nullptr if it does not appear.
  const auto open = [this] {
    EXPECT_TRUE(driver::PressButton(m_editor, IDC_EDITOR_STEP_OPTIONS));
    return driver::WaitForWindow({"Robot Step Options", "#32770", m_first->Id(), true});
  };
  const auto checked = [](HWND dialog, int id) {
    return driver::Send(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  };
  HWND options = open();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(checked(options, IDC_STEP_STOP));
  // Going to a tag stays disabled until the robot has a tag to go to.
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(options, IDC_STEP_GOTO)));  // no tag yet
  EXPECT_EQ(driver::Send(GetDlgItem(options, IDC_STEP_TAG), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(Text(options, IDC_STEP_TARGET_TIMEOUT), "10");
  // The retry radio is chosen first, then its two figures and the timeout are set by typing, as a
  // user would enter them.
  driver::Send(GetDlgItem(options, IDC_STEP_RETRY), BM_CLICK, 0, 0);
  Type(options, IDC_STEP_RETRIES, "5", true);
  Type(options, IDC_STEP_RETRY_GAP, "2", true);
  Type(options, IDC_STEP_TARGET_TIMEOUT, "30", true);
  ASSERT_TRUE(driver::PressButton(options, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(options); }));

  for (const char* name : {"again", "done"}) {
    SetText(m_otherPage, IDC_OTHER_TAG_NAME, name);
    Insert(m_otherPage, IDC_OTHER_TAG_INSERT);
  }
  options = open();
  ASSERT_NE(options, nullptr);
  // All four choices are still there after OK and reopening, and the radio remains on retry.
  EXPECT_TRUE(checked(options, IDC_STEP_RETRY));
  EXPECT_FALSE(checked(options, IDC_STEP_STOP));
  EXPECT_EQ(Text(options, IDC_STEP_RETRIES), "5");
  EXPECT_EQ(Text(options, IDC_STEP_RETRY_GAP), "2");
  EXPECT_EQ(Text(options, IDC_STEP_TARGET_TIMEOUT), "30");
  HWND tags = GetDlgItem(options, IDC_STEP_TAG);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(options, IDC_STEP_GOTO)));
  ASSERT_EQ(driver::Send(tags, CB_GETCOUNT, 0, 0), 2);
  RECT box{};
  GetWindowRect(tags, &box);
  // Clicking the centre of the tag box gives it the focus, and the wait below confirms this before
  // any keys are sent.
  ASSERT_TRUE(driver::ClickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2));
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::FocusedWindow(options) == tags; }));
  // From no selection, the two Down presses reach index 1, "done". That is the tag the saved
  // OnFailure line names.
  ASSERT_TRUE(driver::PressKey(VK_DOWN));
  ASSERT_TRUE(driver::PressKey(VK_DOWN));
  ASSERT_TRUE(driver::PressKey(VK_RETURN));
  ASSERT_TRUE(driver::WaitUntil([&] { return driver::Send(tags, CB_GETCURSEL, 0, 0) == 1; }));
  // Choosing a tag checks the go-to radio without a click on it, and this clears retry.
  EXPECT_TRUE(driver::WaitUntil([&] { return checked(options, IDC_STEP_GOTO); }));
  EXPECT_FALSE(checked(options, IDC_STEP_RETRY));
  ASSERT_TRUE(driver::PressButton(options, IDOK));
  ASSERT_TRUE(driver::WaitUntil([&] { return !IsWindow(options); }));

  SetText(m_editor, IDC_EDITOR_NAME, "Careful");
  SetText(m_editor, IDC_EDITOR_START_KEY, "Ctrl + Shift + <F6>");
  ASSERT_TRUE(driver::PressButton(m_editor, IDOK));
  ASSERT_TRUE(driver::WaitForShown(m_editor, false));
  const std::string file = m_sandbox.ReadScriptFile("Careful.txt");
  // The timeout of 30 appears in WinWait(..., 30, 2).
  EXPECT_EQ(ScriptLines(file), (std::vector<std::string>{"WinWait(\"Pages target\", \"\", 30, 2)",
                                                         "TAG $again", "TAG $done"}));
  // The [Settings] section must follow an empty [RecWinInfo] directly, holding the go-to choice
  // and the timeout.
  EXPECT_NE(
      file.find("\r\n[RecWinInfo]\r\n[Settings]\r\nOnFailure=goto,done\r\nTargetTimeout=30\r\n"),
      std::string::npos)
      << file;
}

}  // namespace
