// Runs robots: loads a robot file into the script store and executes it once or repeatedly, by
// its repeat option, until the end hotkey, a script error or a quit request. One runner for the
// program, living as long as the main window; it borrows the script store and the engine.
// Single-threaded, but re-entered from message handlers during a run: runs never nest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "robot/robot.h"
#include "runner/run_engine.h"
#include "runner/run_history_writer.h"
#include "runner/script_source.h"

class RobotRunner {
 public:
  // With a history writer every run is written to the run history, and hotkey and command-line runs
  // pass its locked-desktop guard first; the history writer is borrowed and must outlive the
  // runner.
  RobotRunner(ScriptSource& source, RunEngine& engine, std::string scriptFolder,
              RunHistoryWriter* historyWriter = nullptr);

  // Runs the robot whose file is at `path`. True when the engine accepted the script (whatever
  // happened in the passes); false when it did not, when the guard refused the run, when there
  // is no such file, or when a run is already in progress. A recorded run that does not start
  // leaves a record saying why (during another run: command-line requests only).
  bool RunRobotFile(const std::string& path, RunTrigger trigger = RunTrigger::kWindow);
  // Runs `robot` as its editor holds it, saved or not, once whatever its repeat options, and
  // records it as started from the editor. Its statements are numbered by `steps` (the editor's
  // step of each), so that an error names the step the editor shows; `path` is where the robot's
  // file is or would be, for the script's own folder. Writes no robot file. False when a run is
  // in progress or the engine refused the statements.
  bool RunEditedRobot(Robot robot, const std::vector<int>& steps, const std::string& path);
  // Runs the robot of that name from the script folder, its file found without regard to case
  // (names may arrive lower-cased from the command line). False at once for an empty name.
  bool RunRobotByName(const std::string& name, RunTrigger trigger = RunTrigger::kWindow);

  // Runs any file of statements once, read as a robot's script section (the "Run Script:"
  // command): no speed, repeat or window settings of its own (recorded windows are not looked
  // for), no command-line arguments.
  // False when the file's statements cannot run or a run is already in progress.
  bool RunScriptFile(const std::string& path);

  // The end hotkey: ends the current pass at the next statement, and starts no further pass.
  void Stop();
  bool IsRunning() const { return m_running; }

 private:
  // Where the failure policy's handled failures go: the run's record, when there is a history.
  std::function<void(const HandledFailure&)> HandledFailureRecorder();
  // Runs the statements loaded into the store with the robot's settings.
  bool RunLoadedRobot(Robot robot, const std::string& path);
  // Starts the run's record; false when the locked-desktop guard refuses the run.
  bool BeginRecord(const std::string& robot, RunTrigger trigger);
  // Runs the passes; false when the last one failed.
  bool RepeatPasses(int repeatOption, int repeatTimes);
  // Runs one pass and tells the history writer when it ran to its end.
  bool ExecutePass();
  // Ends a run: the store emptied, the working directory as it was before, the record written.
  void FinishRun(const std::string& workingDirectory, bool lastPassOk);
  // A script that cannot run still ends a recorded run.
  void FinishRefusedScript();
  // A robot file of which nothing could be read (locked, or text the code page cannot hold) runs
  // nothing: an error, said and recorded. Returns false.
  bool RefuseUnreadFile(const std::string& path, const std::string& message);
  // The next pass may start: no stop, no quit, no error in the pass before.
  bool MayRunAnotherPass(bool stopFlag, bool lastPassOk) const;

  ScriptSource& m_source;
  RunEngine& m_engine;
  std::string m_scriptFolder;
  RunHistoryWriter* m_historyWriter;
  bool m_running = false;
  bool m_stopRepeat = false;
};

// The path of the robot file for `name` in `scriptFolder`: an existing file whose name matches
// without regard to case when there is one, else the plain path for the name.
std::string FindRobotFile(const std::string& scriptFolder, const std::string& name);
