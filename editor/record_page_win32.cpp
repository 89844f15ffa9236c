// CRecordPage: starting recordings and copying their result into the editor.
#include "editor/record_page_win32.h"

#include "editor/recorded_pictures.h"

namespace {

// These two lines bracket the recorded actions in the editor; CopyResult adds them only when the
// recording has lines.
constexpr char kStartComment[] = "Comment: ==== Start recorded actions ====";
constexpr char kEndComment[] = "Comment: ==== End of recorded actions ====";

}  // namespace

// Only the start button is handled here; false passes every other command on.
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
  // The editor stays hidden while the modal recorder runs and comes back whatever the outcome,
  // even after CopyResult has already shown it.
  ShowWindow(editor, SW_HIDE);
  CRecorderDlg recorder(CRecorderDlg::Mode::kToolbar);
  if (recorder.Run(Instance(), editor) == IDOK) CopyResult(recorder);
  ShowWindow(editor, SW_SHOW);
}

void CRecordPage::StartHidden() {
  if (m_hidden == HiddenRecording::kStopped) {  // Ctrl+Alt+S came before the start
    // An empty result: the robot's actions and recorded windows are cleared and the editor is
    // shown.
    CopyResult({}, {}, {});
    return;
  }
  m_hidden = HiddenRecording::kRunning;
  // The recorder of a previous hidden recording is destroyed before the new one is built.
  m_hiddenRecorder.reset();
  const HWND editor = Editor().EditorWindow();
  ShowWindow(editor, SW_HIDE);
  m_hiddenRecorder = std::make_unique<CRecorderDlg>(CRecorderDlg::Mode::kHidden);
  m_hiddenRecorder->Run(Instance(), editor);
  // Ended otherwise than by Ctrl+Alt+S (it could not open, or was closed): the editor comes back
  // as it was.
  if (m_hidden != HiddenRecording::kRunning) return;
  // kStopped must come before ShowWindow: while the state is awaited or running, KeepEditorUnseen
  // would keep the editor from showing.
  m_hidden = HiddenRecording::kStopped;
  ShowWindow(editor, SW_SHOW);
}

void CRecordPage::StopHidden() {
  const HiddenRecording before = m_hidden;
  // kNone and kStopped make this a no-op, so a second Ctrl+Alt+S copies nothing.
  if (before != HiddenRecording::kAwaited && before != HiddenRecording::kRunning) return;
  // An awaited recording is only marked stopped here; StartHidden then copies the empty result
  // instead of recording.
  m_hidden = HiddenRecording::kStopped;
  // The result is copied once, by the call that stopped the recording.
  if (before == HiddenRecording::kRunning && m_hiddenRecorder && m_hiddenRecorder->Stop()) {
    CopyResult(*m_hiddenRecorder);
  }
}

bool CRecordPage::HiddenAwaitedOrRunning() const {
  return m_hidden == HiddenRecording::kAwaited || m_hidden == HiddenRecording::kRunning;
}

bool CRecordPage::HiddenRecordingRunning() const {
  return Handle() != nullptr && HiddenAwaitedOrRunning();
}

void CRecordPage::KeepEditorUnseen(WINDOWPOS& position) const {
  if (HiddenAwaitedOrRunning()) KeepUnseen(position);
}

void CRecordPage::CopyResult(std::vector<std::string> lines,
                             const std::vector<RecWinEntry>& entries,
                             const std::vector<RobotImage>& pictures) {
  RobotEditor& editor = Editor();
  // The pictures are adopted first because that may rename the target lines that are inserted
  // next; empty lines are skipped.
  AdoptRecordedPictures(pictures, editor.Images(), lines);
  editor.SetRecWin(true);
  editor.ClearActions();
  if (!lines.empty()) {
    editor.InsertActionLine(kStartComment);
    for (const std::string& line : lines) {
      if (!line.empty()) editor.InsertActionLine(line);
    }
    editor.InsertActionLine(kEndComment);
  }
  editor.ClearRecWinEntries();
  for (const RecWinEntry& entry : entries) editor.AddRecWinEntry(entry);
  ShowWindow(editor.EditorWindow(), SW_SHOW);
}
