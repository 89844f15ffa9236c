// Follows one robot run at a time and writes its record to the run history when it ends; a run
// that ends with an error is written at the moment of the error, with a screenshot, before the
// error box appears, so the picture shows what the robot saw and a box nobody closes cannot keep
// the record back. It also applies the locked-desktop guard, which refuses hotkey and
// command-line runs while input cannot reach applications.
//
// Borrows the history, the camera and the desktop check, which must outlive it. User-interface
// thread only; the runner and the program's error boxes call it in turn, never at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runner/input_desktop.h"
#include "runner/run_history.h"
#include "runner/run_record.h"

// Saves the whole screen as a picture file; false when it could not.
class ScreenCamera {
 public:
  virtual ~ScreenCamera() = default;
  virtual bool SaveScreen(const std::string& path) = 0;
};

// What an engine error box says: the step from its "Line N" header, and the text after "Error: ".
struct ErrorBoxFacts {
  int m_step = 0;
  std::string m_message;
};
ErrorBoxFacts ReadErrorBox(const std::string& boxText);

class RunHistoryWriter {
 public:
  using Clock = std::function<std::string()>;

  // Without a camera no screenshots are taken; without a desktop check no run is refused.
  RunHistoryWriter(RunHistory& history, ScreenCamera* camera, InputDesktop* desktop,
                   Clock clock = LocalTimeIso8601);

  // Whether a run asked for by `trigger` may start; a refused run is written to the history.
  bool MayStart(const std::string& robot, RunTrigger trigger);
  // Writes the record of a run that does not start, `why` one of the outcomes that say so.
  void Refuse(const std::string& robot, RunTrigger trigger, RunOutcome why,
              const std::string& message = {});
  void Start(const std::string& robot, RunTrigger trigger);
  void PassCompleted();
  // The run's failure policy dealt with a failed step; kept in the run's record. Ignored outside
  // a run.
  void Handled(const HandledFailure& failure);
  // The run ends with this error: screenshot and record now. Ignored outside a run, and for a
  // second error of the same run.
  void Fail(const std::string& message, int step);
  // The run is over; writes the record unless Fail did. A run that finished after handled
  // failures says so.
  void Finish(RunOutcome outcome);

  // How the current run started; nullopt outside a run.
  std::optional<RunTrigger> CurrentTrigger() const;
  RunHistory& History() { return m_history; }
  // The last record written, whether or not the history file took it.
  const RunRecord& LastWritten() const { return m_lastWritten; }

 private:
  void Write(RunRecord& record);

  RunHistory& m_history;
  ScreenCamera* m_camera;
  InputDesktop* m_desktop;
  Clock m_clock;
  std::optional<RunRecord> m_run;  // the run in progress
  bool m_written = false;          // its record is already in the history
  RunRecord m_lastWritten;
};
