// CMainDlg: opening the robot editor to add, edit or record a robot, and taking its result.
#include "app/main_dlg.h"

#include <commctrl.h>

#include "base/app_paths.h"
#include "editor/robot_edit_dlg_win32.h"
#include "main_dlg_ids.h"

namespace {
constexpr char kNoRobotToEdit[] =
    "No robot selected! Please select a robot from list above to edit.";
}  // namespace

CMainDlg::CMainDlg() = default;
CMainDlg::~CMainDlg() = default;

void CMainDlg::BeginEditing() {
  m_busy = true;
  UnregisterAllEnabled();
  ShowWindow(Handle(), SW_MINIMIZE);
}

void CMainDlg::EndEditing() {
  m_busy = false;
  RegisterAllEnabled();
  ShowWindow(Handle(), SW_RESTORE);
}

void CMainDlg::AddSavedRobot(const Robot& robot) {
  // The store first: ticking the new row acts on its store entry.
  m_store.Append(robot);
  AddRobotRow(robot);
}

EditorTestRuns CMainDlg::TestRuns() {
  return EditorTestRuns{[this](const Robot& robot, const std::vector<int>& steps) {
                          return m_runs->TestRobot(robot, steps);
                        },
                        [this] { m_runs->Stop(); }};
}

void CMainDlg::AddRobot(bool recordOnOpen) {
  BeginEditing();
  CRobotEditDlg editor;
  editor.SetTestRuns(TestRuns());
  editor.SetOtherRobots(m_store, -1);
  if (recordOnOpen) editor.SetRecordOnOpen();
  if (editor.Run(m_instance, Handle()) == IDOK) AddSavedRobot(editor.SavedRobot());
  EndEditing();
}

void CMainDlg::OnEditRobot() {
  const int row = SelectedRowOrSay(kNoRobotToEdit);
  if (row < 0) return;
  BeginEditing();
  Robot robot;
  const LoadResult loaded = robot.Load(RobotFilePath(ScriptFolder(), RowName(row)));
  if (!loaded.m_message.empty()) ShowMessage(loaded.m_message, MB_OK);
  CRobotEditDlg editor;
  editor.SetTestRuns(TestRuns());
  editor.SetOtherRobots(m_store, row);
  editor.SetRobotToEdit(robot);
  if (editor.Run(m_instance, Handle()) == IDOK) {
    const Robot& saved = editor.SavedRobot();
    SetRowTexts(row, saved);
    m_store.Replace(static_cast<std::size_t>(row), saved);
    ListView_SetCheckState(Item(IDC_ROBOT_LIST), row, TRUE);
  }
  EndEditing();
}

void CMainDlg::StartHotkeyRecording() {
  m_busy = true;
  UnregisterAllEnabled();
  m_recordingEditor = std::make_unique<CRobotEditDlg>();
  m_recordingEditor->SetOtherRobots(m_store, -1);
  m_recordingEditor->SetTestRuns(TestRuns());
  m_recordingEditor->SetNotifyMain([this] { AddRecordedRobot(); },
                                   [this] { CancelRecordedRobot(); });
  m_recordingEditor->SetHiddenRecording();
  SetTimer(Handle(), kRecordingTimer, kRecordingDelayMs, nullptr);
  // An editor that could not open reports nothing: its moment ends here.
  if (m_recordingEditor->Run(m_instance, Handle()) == -1) CancelRecordedRobot();
}

void CMainDlg::OnRecordingTimer() {
  KillTimer(Handle(), kRecordingTimer);
  if (!m_busy || m_recordingEditor == nullptr || m_recordingEditor->Handle() == nullptr) return;
  // The window in front keeps the keyboard, for the keys typed next are the recording's; when
  // that is this window, the next one takes it.
  ShowWindow(Handle(), GetForegroundWindow() == Handle() ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
  m_recordingEditor->StartHiddenRecording();
}

void CMainDlg::AddRecordedRobot() {
  AddSavedRobot(m_recordingEditor->SavedRobot());
  EndEditing();
}

void CMainDlg::CancelRecordedRobot() {
  KillTimer(Handle(), kRecordingTimer);
  EndEditing();
}
