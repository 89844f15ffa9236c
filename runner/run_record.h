// One line of the run history: how a robot run started and ended, written as tab-separated
// fields under a header line so that a person can read the file and a program can parse it.
// Plain data and pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <vector>

// How a run was asked for; kEditor is a test run of the robot as its editor holds it. New
// triggers go last, so that older history lines keep reading.
enum class RunTrigger { kWindow, kHotkey, kCommandLine, kEditor };

// How a run ended; kFinishedWithHandledFailures ran to its end after its failure policy dealt
// with some failed steps. The last four never started: the locked-desktop guard refused it, another
// run was in progress, no robot has that name, or the running program did not answer a second
// instance that forwarded the request.
enum class RunOutcome {
  kFinished,
  kEndKey,
  kQuit,
  kError,
  kFinishedWithHandledFailures,
  kDesktopLocked,
  kAlreadyRunning,
  kNoSuchRobot,
  kNotAnswering,
};

// A step that failed during a run and that the robot's failure policy dealt with.
struct HandledFailure {
  int m_step = 0;         // the line number its error box would have shown
  std::string m_message;  // what the box would have said after "Error: "
  std::string m_action;   // what the policy did: "retried 2 times", "skipped", "went to TAG x"

  bool operator==(const HandledFailure& other) const {
    return m_step == other.m_step && m_message == other.m_message && m_action == other.m_action;
  }
};

struct RunRecord {
  std::string m_start;  // local time, ISO 8601 to the second: 2026-12-13T03:00:05
  std::string m_end;
  std::string m_robot;  // the robot's name, or the script file's path for Run Script
  RunTrigger m_trigger = RunTrigger::kWindow;
  int m_passes = 0;  // passes that ran to their end
  RunOutcome m_outcome = RunOutcome::kFinished;
  int m_step = 0;         // errors: the line number the error box shows; 0 when none
  std::string m_message;  // errors: the message text
  std::string m_picture;  // errors: the screenshot's file name in the runs folder; may be empty
  std::vector<HandledFailure> m_handled;  // in the order they happened

  bool operator==(const RunRecord& other) const;
};

// The words stored for each trigger and outcome, also shown in the history dialog.
const char* RunTriggerText(RunTrigger trigger);
const char* RunOutcomeText(RunOutcome outcome);
// The outcome as the history dialog shows it: the outcome's words, and for an error its step (when
// it has one) and the first line of its message, "error in step 2: Error in expression.".
std::string RunOutcomeSummary(const RunRecord& record);

// The record's handled failures for the history dialog, "step 4: retried 2 times; step 9:
// skipped"; empty when there are none.
std::string HandledFailuresSummary(const RunRecord& record);

// The history dialog's details of a run: its error and each handled failure in full, "Step 4,
// retried 2 times: MESSAGE", a blank line between them and every line break written "\r\n" as an
// edit control wants it; empty when there is neither.
std::string RunRecordDetails(const RunRecord& record);

// The first line of a history file, naming the columns.
const std::string& RunRecordHeader();
// True for the header of this layout or of an older one.
bool IsRunRecordHeader(const std::string& line);

// One record as one line, without its line break: tabs, line breaks and backslashes inside a
// field are written as \t, \n, \r and \\. The last field holds the handled failures, one a
// line, each its step, message and action separated by tabs, escaped the same way first.
std::string FormatRunRecord(const RunRecord& record);
// The record of a line written by FormatRunRecord, or by the older layout without the handled
// failures; nullopt for the header, a damaged line or a line from an unknown future layout.
std::optional<RunRecord> ParseRunRecord(const std::string& line);

// The current local time as ISO 8601 to the second.
std::string LocalTimeIso8601();
