// ClickTargetRun: what the run tells the built-in that replays a recorded click on its target: how
// long a target that moved is looked for, and the window the recorded-window check found last,
// whose rectangle limits the search. Owned by the engine's service registry; the runner starts it
// for each run and names each window found. Engine thread only.
#pragma once

#include <memory>

#include "builtins/window_services.h"
#include "robot/robot.h"

class ClickTargetRun {
 public:
  // A new run: its time-out, and no window found yet.
  void Start(int timeoutSeconds) {
    m_timeoutSeconds = timeoutSeconds;
    m_recWinWindow = 0;
  }
  void SetRecWinWindow(WindowRef window) { m_recWinWindow = window; }

  int TimeoutSeconds() const { return m_timeoutSeconds; }
  // 0 while the check found no window in this run (or RecWin is off).
  WindowRef RecWinWindow() const { return m_recWinWindow; }

  static std::unique_ptr<ClickTargetRun> CreateDefault() {
    return std::make_unique<ClickTargetRun>();
  }

 private:
  int m_timeoutSeconds = Robot::kDefaultTargetTimeoutSeconds;
  WindowRef m_recWinWindow = 0;
};
