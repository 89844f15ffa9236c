// CRobotEditDlg: set-up, loading, the input pane, the action lines and the commands.
#include "editor/robot_edit_dlg_win32.h"

#include <windowsx.h>
#include <commctrl.h>

#include "base/app_paths.h"
#include "editor/action_rows.h"
#include "editor/hotkey_registrar_win32.h"
#include "editor/repeat_options_dlg_win32.h"
#include "editor/robot_save.h"
#include "editor/robot_save_checks.h"
#include "editor/step_options.h"
#include "editor/step_options_dlg_win32.h"
#include "repeat_options_dlg_ids.h"
#include "robot/action_line.h"
#include "robot/robot_hotkeys.h"
#include "robot_edit_dlg_ids.h"

namespace {

// A one-shot timer starts record-on-open from the message loop, once OnInitDialog has returned,
// rather than from within the dialog's set-up.
constexpr UINT_PTR kRecordOnOpenTimer = 1;
constexpr UINT kRecordOnOpenDelayMs = 20;
// The keys a new robot starts with; LoadRobot overwrites them in edit mode.
constexpr char kNewStartKey[] = "None";
constexpr char kNewEndKey[] = "<F11>";
// An entry's index is used as the speed option (kOriginalSpeed is selected by index, and LoadRobot
// selects entry m_speedOption), so the order must follow those values.
constexpr const char* kSpeeds[] = {"Run with original speed", "Run with a faster speed"};
// Selects nothing, for a stored speed the list does not offer. An index past the end would do on
// Windows, but Wine then keeps the first entry selected, and Save would store that speed.
constexpr int kNoSpeedEntry = -1;
// The edit's own limit on Windows and on Wine alike; a paste past it is cut, and the user told.
constexpr int kLongestDescription = 30000;
// The figure in the text has to match kLongestDescription.
constexpr char kDescriptionCut[] =
    "The description was cut to 30,000 characters: a robot's description cannot be longer.";
// Posted by the description's full notice, so that the message shows once the paste is done.
constexpr UINT kDescriptionCutMessage = WM_APP + 1;
// Everything MakeRoomForPane moves down by the height it adds below the list.
constexpr int kButtonsBelowList[] = {IDC_EDITOR_TEST_OUTCOME,
                                     IDC_EDITOR_TEST,
                                     IDC_EDITOR_TEST_FROM_HERE,
                                     IDC_EDITOR_TEST_SELECTED,
                                     IDC_EDITOR_SHOW_PATH,
                                     IDC_EDITOR_DELETE,
                                     IDC_EDITOR_MOVE_UP,
                                     IDC_EDITOR_MOVE_DOWN,
                                     IDC_EDITOR_UNDO,
                                     IDOK,
                                     IDCANCEL};
// Enabled only when a test runner has been given in m_testRuns.m_run.
constexpr int kTestButtons[] = {IDC_EDITOR_TEST, IDC_EDITOR_TEST_FROM_HERE,
                                IDC_EDITOR_TEST_SELECTED};
// The test run's end key; the robots' own keys are the main window's, under other identifiers.
constexpr int kTestEndKeyId = 1;

// The control focused after a refused save: kName, like any field not listed, goes to the name
// box.
int ControlOf(EditorField field) {
  switch (field) {
    case EditorField::kStartKey:
      return IDC_EDITOR_START_KEY;
    case EditorField::kEndKey:
      return IDC_EDITOR_END_KEY;
    case EditorField::kName:
      break;
  }
  return IDC_EDITOR_NAME;
}

}  // namespace

// Each page keeps a reference to this dialog; their windows are made later, in CreateInputPane.
CRobotEditDlg::CRobotEditDlg()
    : m_keyPage(*this),
      m_mousePage(*this),
      m_otherPage(*this),
      m_colorPage(*this),
      m_imagePage(*this),
      m_recordPage(*this) {}

// The store and the edited robot's index go to CheckRobotToSave at Save.
void CRobotEditDlg::SetOtherRobots(const RobotStore& robots, int editedIndex) {
  m_robots = robots;
  m_editedIndex = editedIndex;
}

// Edit mode makes OnInitDialog load the robot and has Save pass its old name to WriteRobot.
void CRobotEditDlg::SetRobotToEdit(const Robot& robot) {
  m_robot = robot;
  m_editMode = true;
}

// Each callback, when set, runs before EndModal: saved after a successful write, cancelled on
// Cancel.
void CRobotEditDlg::SetNotifyMain(std::function<void()> saved, std::function<void()> cancelled) {
  m_saved = std::move(saved);
  m_cancelled = std::move(cancelled);
}

// m_instance is kept for the pane, its pages and the child dialogs opened later.
INT_PTR CRobotEditDlg::Run(HINSTANCE instance, HWND owner) {
  m_instance = instance;
  return DoModal(instance, IDD_ROBOT_EDIT, owner);
}

INT_PTR CRobotEditDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DPICHANGED) return OnDpiChanged(*reinterpret_cast<const RECT*>(lParam));
  // EN_MAXTEXT comes when typing or a paste reaches the limit set in SetUpControls.
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_EDITOR_DESCRIPTION &&
      HIWORD(wParam) == EN_MAXTEXT) {
    PostMessageA(Handle(), kDescriptionCutMessage, 0, 0);
    return Reply(0);
  }
  if (message == kDescriptionCutMessage) return OnDescriptionCut();
  // While the path is drawn, every change of the action list's items moves the highlight to the
  // first selected row.
  if (message == WM_NOTIFY && m_pathOverlay.Shown()) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == IDC_EDITOR_ACTION_LIST && header.code == LVN_ITEMCHANGED)
      m_pathOverlay.HighlightRow(m_actions.FirstSelected());
  }
  // Only the test end key, and only while a test run supplies a stop callback; other hotkeys go on
  // to the base.
  if (message == WM_HOTKEY && wParam == kTestEndKeyId && m_testRuns.m_stop) {
    m_testRuns.m_stop();
    return Reply(0);
  }
  // The position is adjusted in place and the message still goes to the base, so a hidden
  // recording keeps the editor unseen.
  if (message == WM_WINDOWPOSCHANGING)
    m_recordPage.KeepEditorUnseen(*reinterpret_cast<WINDOWPOS*>(lParam));
  return Dialog::HandleMessage(message, wParam, lParam);
}

// The window takes the rectangle Windows suggests for the new DPI; the pane is rescaled and may
// then need more room below.
INT_PTR CRobotEditDlg::OnDpiChanged(const RECT& suggested) {
  SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_pane.Handle() != nullptr) m_pane.ApplyDpi();
  MakeRoomForPane();
  return Reply(0);
}

INT_PTR CRobotEditDlg::OnDescriptionCut() {
  ShowMessage(kDescriptionCut, MB_OK | MB_ICONINFORMATION);
  return Reply(0);
}

// Order matters: the pane must exist before MakeRoomForPane measures it, and the controls get
// their defaults before LoadRobot overwrites them.
bool CRobotEditDlg::OnInitDialog() {
  CreateInputPane();
  MakeRoomForPane();
  SetUpControls();
  if (m_editMode) LoadRobot();
  if (m_recordOnOpen) SetTimer(Handle(), kRecordOnOpenTimer, kRecordOnOpenDelayMs, nullptr);
  return !m_recordPage.HiddenRecordingRunning();  // an unseen editor takes no focus
}

void CRobotEditDlg::CreateInputPane() {
  // Without a pane no page is created; a page that fails to create gets no section and keeps a
  // null handle, which StartHiddenRecording and StopHiddenRecording check for the record page.
  if (!m_pane.Create(m_instance, Handle())) return;
  struct PageSection {
    InputPage* m_page;
    int m_titleBitmap;
    const char* m_title;
    bool m_expanded;
  };
  const PageSection sections[] = {{&m_keyPage, IDB_PANE_KEYBOARD, "Keyboard Input", true},
                                  {&m_mousePage, IDB_PANE_MOUSE, "Mouse Input", false},
                                  {&m_otherPage, IDB_PANE_OTHER, "Other Input", false},
                                  {&m_colorPage, IDB_PANE_ADVANCED, "Advanced Input", false},
                                  {&m_imagePage, IDB_PANE_IMAGE, "Image Input", false},
                                  {&m_recordPage, IDB_PANE_RECORD, "Record to Input", true}};
  for (const PageSection& section : sections) {
    if (section.m_page->Create(m_instance, m_pane.Handle()))
      m_pane.AddSection(section.m_titleBitmap, section.m_title, section.m_page->Handle(),
                        section.m_expanded);
  }
}

// The pane has a fixed size in pixels and the template one in dialog units: with a small dialog
// font the dialog grows below, the list with it, and the buttons under the list move down.
void CRobotEditDlg::MakeRoomForPane() {
  if (m_pane.Handle() == nullptr) return;
  RECT pane{};
  GetWindowRect(m_pane.Handle(), &pane);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&pane), 2);
  RECT client{};
  GetClientRect(Handle(), &client);
  // The room needed for a bottom margin as wide as the pane's top one: pane top 7, pane bottom 400
  // and client bottom 380 give 27 missing pixels.
  const int missing = pane.bottom + pane.top - client.bottom;
  if (missing <= 0) return;
  RECT window{};
  GetWindowRect(Handle(), &window);
  // The window grows by the whole amount and moves up by half of it, 13 for 27, to stay about
  // where it was centred.
  SetWindowPos(Handle(), nullptr, window.left, window.top - missing / 2, window.right - window.left,
               window.bottom - window.top + missing, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT list{};
  GetWindowRect(Item(IDC_EDITOR_ACTION_LIST), &list);
  // SWP_NOMOVE: only the list's height changes, its top and width stay.
  SetWindowPos(Item(IDC_EDITOR_ACTION_LIST), nullptr, 0, 0, list.right - list.left,
               list.bottom - list.top + missing, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  for (int id : kButtonsBelowList) {
    RECT button{};
    GetWindowRect(Item(id), &button);
    // Child positions go to SetWindowPos in the dialog's client coordinates, hence the mapping
    // from screen ones.
    MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&button), 2);
    SetWindowPos(Item(id), nullptr, button.left, button.top + missing, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  }
}

void CRobotEditDlg::SetUpControls() {
  m_actions.Attach(Item(IDC_EDITOR_ACTION_LIST));
  m_actions.SetUp();
  m_startKey.Attach(Item(IDC_EDITOR_START_KEY));
  m_startKey.SetHotkeyMode(true);
  m_endKey.Attach(Item(IDC_EDITOR_END_KEY));
  m_endKey.SetHotkeyMode(true);
  SendMessageA(Item(IDC_EDITOR_DESCRIPTION), EM_LIMITTEXT, kLongestDescription, 0);
  SetItemText(IDC_EDITOR_START_KEY, kNewStartKey);
  SetItemText(IDC_EDITOR_END_KEY, kNewEndKey);
  ShowRepeat();
  HWND speeds = Item(IDC_EDITOR_SPEED);
  for (const char* speed : kSpeeds) ComboBox_AddString(speeds, speed);
  // A new robot starts at the original speed.
  ComboBox_SetCurSel(speeds, kOriginalSpeed);
  // Without a test runner the three test buttons stay disabled, and OnTest returns at once.
  for (int id : kTestButtons) EnableWindow(Item(id), m_testRuns.m_run != nullptr);
}

void CRobotEditDlg::LoadRobot() {
  SetWindowTextA(Handle(), "Edit Robot");
  SetItemText(IDC_EDITOR_NAME, m_robot.m_name);
  SetItemText(IDC_EDITOR_START_KEY, m_robot.m_startKey);
  SetItemText(IDC_EDITOR_END_KEY, m_robot.m_endKey);
  SetItemText(IDC_EDITOR_DESCRIPTION, m_robot.m_description);
  const bool listed =
      m_robot.m_speedOption == kOriginalSpeed || m_robot.m_speedOption == kFasterSpeed;
  // A stored speed outside the two listed ones leaves the list without a selection rather than
  // showing a wrong speed.
  ComboBox_SetCurSel(Item(IDC_EDITOR_SPEED), listed ? m_robot.m_speedOption : kNoSpeedEntry);
  CheckDlgButton(Handle(), IDC_EDITOR_USE_SIMILAR_WIN,
                 m_robot.m_useSimilarWin != 0 ? BST_CHECKED : BST_UNCHECKED);
  // SetRecWin also enables or disables the similar-window box to match.
  SetRecWin(m_robot.m_useRecWin != 0);
  m_repeatOption = m_robot.m_repeatOption;
  // For until-end-key the stored count is not taken, so m_repeatTimes keeps its own value.
  if (m_repeatOption != kRepeatUntilEndKey) m_repeatTimes = m_robot.m_repeatTimes;
  ShowRepeat();
  // Rows are appended in script order, each statement converted to its action text.
  for (const std::string& statement : m_robot.m_scriptLines)
    m_actions.InsertRow(m_actions.RowCount(), ScriptToActionText(statement));
}

void CRobotEditDlg::ShowRepeat() {
  SetItemText(IDC_EDITOR_REPEAT_SUMMARY, RepeatSummary(m_repeatOption, m_repeatTimes));
}

bool CRobotEditDlg::OnTimer(UINT_PTR id) {
  if (id != kRecordOnOpenTimer) return false;
  // Killed first: StartRecord runs the recorder modally, and its message loop would otherwise
  // deliver this timer again every 20 ms.
  KillTimer(Handle(), kRecordOnOpenTimer);
  m_recordPage.StartRecord();
  return true;
}

bool CRobotEditDlg::OnCommand(int id) {
  switch (id) {
    case IDOK:
      OnSave();
      return true;
    case IDCANCEL:
      // Escape goes to the editor, which keeps the keyboard: it ends the drawing first.
      if (m_pathOverlay.Shown())
        m_pathOverlay.Destroy();
      else
        OnCancel();
      return true;
    case IDC_EDITOR_REPEAT_OPTIONS:
      OnRepeatOptions();
      return true;
    case IDC_EDITOR_STEP_OPTIONS:
      OnStepOptions();
      return true;
    case IDC_EDITOR_USE_RECWIN:
      OnRecWinClicked();
      return true;
    case IDC_EDITOR_DELETE:
      m_actions.DeleteSelected();
      return true;
    case IDC_EDITOR_MOVE_UP:
      m_actions.MoveUp();
      return true;
    case IDC_EDITOR_MOVE_DOWN:
      m_actions.MoveDown();
      return true;
    case IDC_EDITOR_TEST:
      OnTest(TestRunScope::kWhole);
      return true;
    case IDC_EDITOR_TEST_FROM_HERE:
      OnTest(TestRunScope::kFromHere);
      return true;
    case IDC_EDITOR_TEST_SELECTED:
      OnTest(TestRunScope::kSelected);
      return true;
    case IDC_EDITOR_SHOW_PATH:
      OnShowPath();
      return true;
    default:
      return false;
  }
}

void CRobotEditDlg::OnRepeatOptions() {
  CRepeatOptionsDlg options;
  // Cancel leaves the repeat settings and the summary unchanged.
  if (options.DoModal(m_instance, IDD_REPEAT_OPTIONS, Handle()) != IDOK) return;
  m_repeatOption = options.Choice();
  m_repeatTimes = options.Count();
  ShowRepeat();
}

// The working copy keeps the values; Save writes them, Cancel drops them with the rest.
void CRobotEditDlg::OnStepOptions() {
  // The dialog is given the tag names of the current action lines.
  CStepOptionsDlg options(m_robot.m_failurePolicy, m_robot.m_targetTimeoutSeconds,
                          TagNames(m_actions.ActionLines()));
  if (options.Run(m_instance, Handle()) != IDOK) return;
  m_robot.m_failurePolicy = options.Policy();
  m_robot.m_targetTimeoutSeconds = options.TargetTimeoutSeconds();
}

void CRobotEditDlg::OnRecWinClicked() {
  // Only the working copy changes; the similar-window box is usable only while recorded windows
  // are on.
  m_robot.m_useRecWin = IsChecked(IDC_EDITOR_USE_RECWIN) ? 1 : 0;
  EnableWindow(Item(IDC_EDITOR_USE_SIMILAR_WIN), m_robot.m_useRecWin != 0);
}

EditorValues CRobotEditDlg::CurrentValues() const {
  EditorValues values;
  values.m_name = ItemText(IDC_EDITOR_NAME);
  values.m_startKey = ItemText(IDC_EDITOR_START_KEY);
  values.m_endKey = ItemText(IDC_EDITOR_END_KEY);
  values.m_description = ItemText(IDC_EDITOR_DESCRIPTION);
  values.m_repeatOption = m_repeatOption;
  values.m_repeatTimes = m_repeatTimes;
  // ComboBox_GetCurSel gives CB_ERR (-1) when no entry is selected, as after an unlisted stored
  // speed.
  values.m_speedSelection = ComboBox_GetCurSel(Item(IDC_EDITOR_SPEED));
  values.m_useSimilarWin = IsChecked(IDC_EDITOR_USE_SIMILAR_WIN);
  values.m_useRecWin = IsChecked(IDC_EDITOR_USE_RECWIN);
  values.m_actionLines = m_actions.ActionLines();
  return values;
}

void CRobotEditDlg::OnSave() {
  const EditorValues values = CurrentValues();
  // A failed check shows its message and focuses the field it names; nothing is written.
  if (const SaveProblem problem =
          CheckRobotToSave(values.m_name, values.m_startKey, values.m_endKey, ScriptFolder(),
                           m_robots, m_editedIndex)) {
    Refuse(problem.m_message, ControlOf(problem.m_field));
    return;
  }
  const Robot robot = RobotToSave(m_robot, values);
  // In edit mode the old name goes with the robot, while a new robot passes an empty one; an empty
  // result means success.
  const std::string failure =
      WriteRobot(ScriptFolder(), robot, m_editMode ? m_robot.m_name : std::string());
  if (!failure.empty()) {
    ShowMessage("The robot could not be saved.\n\n" + failure, MB_OK | MB_ICONERROR);
    return;
  }
  // The working copy becomes the saved robot only after a successful write, before the saved
  // callback runs.
  m_robot = robot;
  if (m_saved) m_saved();
  EndModal(IDOK);
}

void CRobotEditDlg::OnTest(TestRunScope scope) {
  if (!m_testRuns.m_run) return;
  const std::vector<ActionLine> lines = m_actions.ActionLines();
  // A plan with a problem shows it in the outcome box and runs nothing.
  const TestRunPlan plan = PlanTestRun(lines, scope, m_actions.SelectedRows());
  if (!plan.m_problem.empty()) {
    SetItemText(IDC_EDITOR_TEST_OUTCOME, plan.m_problem);
    return;
  }
  std::vector<int> steps;
  const Robot robot = RobotToTest(lines, plan.m_rows, steps);
  SetItemText(IDC_EDITOR_TEST_OUTCOME, "");
  // The drawing is ended and the editor hidden before the run, so neither is in the robot's way.
  m_pathOverlay.Destroy();
  const bool endKey = RegisterTestEndKey();
  ShowWindow(Handle(), SW_HIDE);
  // m_run blocks until the run ends; the end key is unregistered only if its registration
  // succeeded.
  const std::optional<RunRecord> record = m_testRuns.m_run(robot, steps);
  if (endKey) UnregisterHotKey(Handle(), kTestEndKeyId);
  // Exit ends the program: the editor has nothing more to show.
  if (record && record->m_outcome == RunOutcome::kQuit) return;
  ShowWindow(Handle(), SW_SHOW);
  SetForegroundWindow(Handle());
  ShowTestOutcome(record);
}

Robot CRobotEditDlg::RobotToTest(const std::vector<ActionLine>& lines, const std::vector<int>& rows,
                                 std::vector<int>& steps) const {
  Robot robot = RobotToSave(m_robot, CurrentValues());
  robot.m_scriptLines.clear();
  // The robot carries the editor's unsaved values, with only the planned rows as its script; an
  // action with no script statement is left out, and steps keeps the 1-based row of each
  // statement: rows {0, 2} with row 0 empty give steps {3}.
  for (int row : rows) {
    const std::string statement = ActionTextToScript(lines[static_cast<std::size_t>(row)]);
    if (statement.empty()) continue;
    robot.m_scriptLines.push_back(statement);
    steps.push_back(row + 1);
  }
  return robot;
}

void CRobotEditDlg::ShowTestOutcome(const std::optional<RunRecord>& record) {
  SetItemText(IDC_EDITOR_TEST_OUTCOME, TestRunSummary(record));
  // The failed step is selected only when it is a row number the list still has, 1 to RowCount,
  // and maps to row step - 1.
  if (record && record->m_outcome == RunOutcome::kError && record->m_step > 0 &&
      record->m_step <= m_actions.RowCount())
    m_actions.SelectOnly(record->m_step - 1);
}

void CRobotEditDlg::OnShowPath() {
  POINT pointer{};
  // The pointer's current screen position is passed to TraceRobotPath with the action lines and
  // recorded windows.
  GetCursorPos(&pointer);
  m_pathOverlay.Show(m_instance, Handle(),
                     TraceRobotPath(m_actions.ActionLines(), m_robot.m_recWinEntries,
                                    ScreenPoint{pointer.x, pointer.y}),
                     m_actions.FirstSelected());
}

bool CRobotEditDlg::RegisterTestEndKey() {
  UINT modifiers = 0;
  UINT virtualKey = 0;
  // A key string that does not parse skips RegisterHotKey; either failure gives false, and the
  // test then runs without an end key.
  return ParseHotkeyKeys(HotkeyKeyString(ItemText(IDC_EDITOR_END_KEY)), modifiers, virtualKey) &&
         RegisterHotKey(Handle(), kTestEndKeyId, modifiers, virtualKey);
}

void CRobotEditDlg::Refuse(const std::string& message, int control) {
  ShowMessage(message, MB_OK);
  // Focus moves to the refused field once the message box is closed.
  SetFocus(Item(control));
}

void CRobotEditDlg::OnCancel() {
  if (m_cancelled) m_cancelled();
  EndModal(IDCANCEL);
}

void CRobotEditDlg::StartHiddenRecording() {
  // Nothing happens when the record page was never created.
  if (m_recordPage.Handle() != nullptr) m_recordPage.StartHidden();
}

void CRobotEditDlg::StopHiddenRecording() {
  if (m_recordPage.Handle() == nullptr) return;
  m_recordPage.StopHidden();
  // After the stop the editor is put topmost and shown, now that KeepEditorUnseen lets it.
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
}

void CRobotEditDlg::InsertActionLine(const std::string& actionText) {
  // PlaceNewRow chooses the row for the new line from the row count and the first selection; a
  // negative selectedRow skips both the renumbering from the row after it and the selection.
  const RowInsertion insertion = PlaceNewRow(m_actions.RowCount(), m_actions.FirstSelected());
  m_actions.InsertRow(insertion.m_row, actionText);
  if (insertion.m_selectedRow < 0) return;
  m_actions.Renumber(insertion.m_row + 1);
  m_actions.SelectRow(insertion.m_selectedRow, true);
}

void CRobotEditDlg::SetRecWin(bool on) {
  m_robot.m_useRecWin = on ? 1 : 0;
  CheckDlgButton(Handle(), IDC_EDITOR_USE_RECWIN, on ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(Item(IDC_EDITOR_USE_SIMILAR_WIN), on);
}

void CRobotEditDlg::ClearActions() {
  // Both the list and the working copy's script lines are emptied, so neither keeps the old
  // actions.
  m_actions.Clear();
  m_robot.m_scriptLines.clear();
}

void CRobotEditDlg::ClearRecWinEntries() { m_robot.m_recWinEntries.clear(); }

void CRobotEditDlg::AddRecWinEntry(const RecWinEntry& entry) {
  m_robot.m_recWinEntries.push_back(entry);
}

std::vector<std::string> CRobotEditDlg::ActionLines() const { return m_actions.ActionLines(); }
