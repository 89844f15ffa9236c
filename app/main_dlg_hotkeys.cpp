// CMainDlg: what a hotkey press does, and robot key registration.
#include "app/main_dlg.h"

#include "base/app_paths.h"
#include "editor/hotkey_registrar_win32.h"
#include "editor/robot_edit_dlg_win32.h"

// DecideHotkey chooses from the id, the store, the reserved ids and the busy/recording state, and
// the switch only carries out that choice; a robot run goes through RunRobotFile, so a press
// during a run is dropped.
void CMainDlg::OnHotkey(int id) {
  HotkeyState state;
  state.m_busy = m_busy;
  state.m_hiddenRecordingRunning =
      m_recordingEditor != nullptr && m_recordingEditor->HiddenRecordingRunning();
  const HotkeyDecision decision = DecideHotkey(id, m_store, m_hotkeyIds, state);
  switch (decision.m_command) {
    case HotkeyCommand::kRunRobot:
      RunRobotFile(RobotFilePath(ScriptFolder(), m_store.At(decision.m_robot).m_name),
                   RunTrigger::kHotkey);
      break;
    case HotkeyCommand::kStopRun:
      m_runs->Stop();
      break;
    case HotkeyCommand::kStartRecording:
      StartHotkeyRecording();
      break;
    case HotkeyCommand::kStopRecording:
      m_recordingEditor->StopHiddenRecording();
      break;
    case HotkeyCommand::kIgnore:
      break;
  }
}

void CMainDlg::RegisterAllEnabled() {
  // While an editor is open, registration waits; EndEditing clears m_busy before calling this.
  if (m_busy) return;
  WindowHotkeyRegistrar registrar(Handle(), m_hotkeyIds);
  m_robotKeys.Update(m_store, registrar);
}

// This is not gated by m_busy, so BeginEditing and Quit can always release every key.
void CMainDlg::UnregisterAllEnabled() {
  WindowHotkeyRegistrar registrar(Handle(), m_hotkeyIds);
  m_robotKeys.Clear(registrar);
}
