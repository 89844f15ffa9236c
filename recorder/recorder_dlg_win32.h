// CRecorderDlg: the recording toolbar (resource 159). It loads the hook library, receives one
// message per input event while recording and turns the events into action lines and recorded
// windows; Stop tidies the lines and ends the dialog with IDOK, after which the caller reads them.
// In hidden mode it never shows itself and starts recording on its own shortly after it opens.
//
// Modal; the object lives for one recording and outlives its window. The hooks are installed
// exactly while it records, and are removed however the toolbar ends (stop, Escape, the close
// box, its window destroyed with its owner or at the program's end). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/dialog_win32.h"
#include "ui/link_static_win32.h"
#include "recorder/action_recorder.h"
#include "recorder/hook_library_win32.h"
#include "recorder/recording_screen_win32.h"

// A window of a hidden recording is neither shown nor activated, so that the keys typed meanwhile
// go on reaching the window that was in front.
void KeepUnseen(WINDOWPOS& position);

class CRecorderDlg : public Dialog, private RecordingDesktop {
 public:
  enum class Mode { kToolbar, kHidden };

  explicit CRecorderDlg(Mode mode) : m_mode(mode) {}

  // IDOK after Stop, IDCANCEL when closed otherwise, -1 when the toolbar could not be shown.
  INT_PTR Run(HINSTANCE instance, HWND owner);
  // The "start" and "stop" buttons; Stop also ends a hidden recording (Ctrl+Alt+S). Neither
  // acts once the toolbar has ended; Stop then returns false.
  void Start();
  bool Stop();

  // The result, once the toolbar closed with IDOK.
  const std::vector<std::string>& Lines() const { return m_recorder.Lines(); }
  const std::vector<RecWinEntry>& Entries() const { return m_recorder.Entries(); }
  const std::vector<RobotImage>& Pictures() const { return m_recorder.Pictures(); }

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void ShowRecordingState(bool recording);

  // RecordingDesktop
  uint32_t TickMs() override;
  bool IsToolbarWindow(WindowHandle window) override;
  bool ToolbarIsForeground() override;
  WindowHandle ForegroundWindow() override;
  std::optional<RecWinEntry> DescribeWindow(WindowHandle window) override;
  PixelRect ScreenBounds() override;
  bool CaptureScreen(const PixelRect& rect, PixelImage& pixels) override;
  std::string EncodePng(const PixelImage& pixels) override;

  Mode m_mode;
  bool m_recording = false;
  bool m_ended = false;  // stopped or cancelled: no further recording
  ActionRecorder m_recorder{*this};
  HookLibrary m_hook;
  LinkStatic m_helpLink;
  RecordingScreen m_screen;
};
