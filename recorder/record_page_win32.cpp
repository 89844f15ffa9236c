// CRecordPage: starting recordings and copying their result into the editor.
#include "recorder/record_page_win32.h"

namespace {

constexpr char kStartComment[] = "Comment: ==== Start recorded actions ====";
constexpr char kEndComment[] = "Comment: ==== End of recorded actions ====";

}  // namespace

bool CRecordPage::OnCommand(int id) {
  if (id != IDC_RECORD_START) return false;
  StartRecord();
  return true;
}

HINSTANCE CRecordPage::Instance() const {
  return reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(Handle(), GWLP_HINSTANCE));
}

void CRecordPage::StartRecord() {
  const HWND editor = Editor().EditorWindow();
  ShowWindow(editor, SW_HIDE);
  CRecorderDlg recorder(CRecorderDlg::Mode::kToolbar);
  if (recorder.Run(Instance(), editor) == IDOK) CopyResult(recorder);
  ShowWindow(editor, SW_SHOW);
}

void CRecordPage::StartHidden() {
  m_hiddenRecorder.reset();
  const HWND editor = Editor().EditorWindow();
  ShowWindow(editor, SW_HIDE);
  m_hiddenRecorder = std::make_unique<CRecorderDlg>(CRecorderDlg::Mode::kHidden);
  m_hiddenRecorder->Run(Instance(), editor);
}

void CRecordPage::StopHidden() {
  // The result is copied once, by the call that stopped the recording.
  if (m_hiddenRecorder && m_hiddenRecorder->Stop()) CopyResult(*m_hiddenRecorder);
}

void CRecordPage::CopyResult(const CRecorderDlg& recorder) {
  RobotEditor& editor = Editor();
  editor.SetRecWin(true);
  editor.ClearActions();
  if (!recorder.Lines().empty()) {
    editor.InsertActionLine(kStartComment);
    for (const std::string& line : recorder.Lines()) {
      if (!line.empty()) editor.InsertActionLine(line);
    }
    editor.InsertActionLine(kEndComment);
  }
  editor.ClearRecWinEntries();
  for (const RecWinEntry& entry : recorder.Entries()) editor.AddRecWinEntry(entry);
  ShowWindow(editor.EditorWindow(), SW_SHOW);
}
