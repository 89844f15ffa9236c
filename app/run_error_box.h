// The error boxes of robot runs: each first hands the error to the run history writer (screenshot
// and record, before the box covers the screen), then shows the box; a command-line run's box
// closes itself after option.ini's [Run] ErrorBoxTimeout= seconds (0 or none: it waits for the
// user), so a scheduled run ends and does not block the next one. Also the engine host that routes
// the engine's error box here.
//
// Owned by RobotRuns; borrows the history writer, which must outlive it. User-interface thread
// only.
#pragma once

#include <memory>
#include <string>

#include "engine/host.h"
#include "runner/run_history_writer.h"

class RunErrorBoxes {
 public:
  RunErrorBoxes(RunHistoryWriter& historyWriter, std::string optionFile);

  // An engine error box: step and message are read from its text.
  void ShowEngineError(const std::string& caption, const std::string& text);
  // A recorded window that could not be found before the robot's step `step`.
  void ShowWindowNotFound(const std::string& text, int step);

 private:
  void Show(const std::string& caption, const std::string& text, int flags);

  RunHistoryWriter& m_historyWriter;
  std::string m_optionFile;
};

// The seconds of option.ini's [Run] ErrorBoxTimeout=; 0 when missing or not above 0.
int ReadErrorBoxTimeout(const std::string& optionFile);

// `inner` with its error box replaced by `boxes`' engine error box; every other call goes to
// `inner`. Borrows `boxes`, which must outlive the host.
std::unique_ptr<EngineHost> CreateRunErrorHost(std::unique_ptr<EngineHost> inner,
                                               RunErrorBoxes& boxes);
