// CRecordPage: the input pane's "Record to Input" page, which starts recordings and puts their
// actions into the robot editor. Created in its section of the pane when the editor opens and
// destroyed with the editor, which owns it. It owns the hidden recorder of the last Ctrl+Alt+R
// recording. User-interface thread only.
#pragma once

#include <memory>

#include "editor/input_page_win32.h"
#include "record_page_ids.h"
#include "recorder/recorder_dlg_win32.h"

class CRecordPage : public InputPage {
 public:
  explicit CRecordPage(RobotEditor& editor) : InputPage(editor, IDD_RECORD_PAGE) {}

  // A recording with the recorder's toolbar shown (the "Start Record" button, record-on-open),
  // the editor hidden meanwhile. A recording stopped with the toolbar replaces the robot's actions.
  void StartRecord();
  // A recording without the toolbar, started by Ctrl+Alt+R and ended by Ctrl+Alt+S. AwaitHidden
  // comes first, before the editor opens: from then until the recording ends the editor stays
  // unseen and leaves the keyboard to the window in front. StartHidden returns once the recording
  // has ended; StopHidden is called from within it, or before it when Ctrl+Alt+S came that
  // quickly, and then no recording starts.
  void AwaitHidden() { m_hidden = HiddenRecording::kAwaited; }
  void StartHidden();
  void StopHidden();
  // Whether a hidden recording of this open editor is awaited or runs and has not been stopped:
  // the one recording Ctrl+Alt+S acts on.
  bool HiddenRecordingRunning() const;
  // The editor's window changes place or visibility: while a hidden recording runs it is neither
  // shown nor activated.
  void KeepEditorUnseen(WINDOWPOS& position) const;

 protected:
  bool OnCommand(int id) override;

 private:
  // Replaces the robot's actions and recorded windows with the recording, adds the pictures its
  // target lines name, and shows the editor.
  void CopyResult(std::vector<std::string> lines, const std::vector<RecWinEntry>& entries,
                  const std::vector<RobotImage>& pictures);
  void CopyResult(const CRecorderDlg& recorder) {
    CopyResult(recorder.Lines(), recorder.Entries(), recorder.Pictures());
  }
  HINSTANCE Instance() const;
  bool HiddenAwaitedOrRunning() const;

  enum class HiddenRecording { kNone, kAwaited, kRunning, kStopped };

  std::unique_ptr<CRecorderDlg> m_hiddenRecorder;
  HiddenRecording m_hidden = HiddenRecording::kNone;
};
