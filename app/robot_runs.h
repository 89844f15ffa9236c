// RobotRuns: the program's one script engine (on the Win32 host), its script store and the robot
// runner, behind the few calls the main window makes: run a robot by name or file, run a plain
// script file once, stop, ask whether a run is in progress. Every run is written to the run
// history in the "runs" folder, with a screenshot when it fails.
//
// Each run goes on a fiber of its own (RunFiber), so a dialog opened during it does not hold it up.
//
// Owned by the main window and created with it; the owner window it is given must outlive it. It
// owns the history, its history writer and error boxes, the hosts, the run fiber, the store, the
// engine and the runner. User-interface thread only: a run pumps messages, so its calls are
// re-entered from message handlers, and a run asked for during another run is refused.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/run_error_box.h"
#include "app/run_fiber.h"
#include "app/screen_camera.h"
#include "engine/host.h"
#include "engine/script_engine.h"
#include "runner/input_desktop_win32.h"
#include "runner/robot_runner.h"
#include "runner/run_history.h"
#include "runner/run_history_writer.h"
#include "runner/script_engine_run.h"
#include "runner/script_source.h"

class RobotRuns {
 public:
  // Robot-file problems are shown in message boxes owned by `owner`.
  explicit RobotRuns(HWND owner);
  RobotRuns(const RobotRuns&) = delete;
  RobotRuns& operator=(const RobotRuns&) = delete;

  // True when the engine accepted the robot's script (the runner's result). Hotkey and
  // command-line runs do not start while the desktop is locked.
  bool RunByName(const std::string& name, RunTrigger trigger);
  bool RunFile(const std::string& path, RunTrigger trigger);
  // The editor's test run of `robot` as it holds it (RobotRunner::RunEditedRobot); the run's
  // record, or nullopt when it did not start.
  std::optional<RunRecord> TestRobot(const Robot& robot, const std::vector<int>& steps);
  // Runs a file of statements once; with an empty path the user picks one first ("Run Script:").
  // Nothing happens while another run is in progress or when the user cancels.
  bool RunScriptFile(const std::string& path);
  // The end hotkey: ends the current pass and starts no further one.
  void Stop() { m_runner.Stop(); }
  bool IsRunning() const { return m_runner.IsRunning(); }
  RunHistory& History() { return m_history; }

 private:
  HWND m_owner;
  RunHistory m_history;
  WicScreenCamera m_camera;
  SystemInputDesktop m_inputDesktop;
  RunHistoryWriter m_historyWriter;
  RunErrorBoxes m_errorBoxes;
  std::unique_ptr<EngineHost> m_platformHost;
  RunFiber m_fiber;
  std::unique_ptr<EngineHost> m_host;
  ScriptSource m_source;
  ScriptEngine m_engine;
  ScriptEngineRun m_engineRun;
  RobotRunner m_runner;
};
