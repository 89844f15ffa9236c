// One line of the run history: how a robot run started and ended, written as tab-separated
// fields under a header line so that a person can read the file and a program can parse it.
// Plain data and pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>

// How a run was asked for.
enum class RunTrigger { kWindow, kHotkey, kCommandLine };

// How a run ended. The last four never started: the locked-desktop guard refused it, another
// run was in progress, no robot has that name, or the running program did not answer a second
// instance that forwarded the request.
enum class RunOutcome {
  kFinished,
  kEndKey,
  kQuit,
  kError,
  kDesktopLocked,
  kAlreadyRunning,
  kNoSuchRobot,
  kNotAnswering,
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

  bool operator==(const RunRecord& other) const;
};

// The words stored for each trigger and outcome, also shown in the history dialog.
const char* RunTriggerText(RunTrigger trigger);
const char* RunOutcomeText(RunOutcome outcome);
// The outcome as the history dialog shows it: the outcome's words, and for an error its step (when
// it has one) and the first line of its message, "error in step 2: Error in expression.".
std::string RunOutcomeSummary(const RunRecord& record);

// The first line of a history file, naming the columns.
const std::string& RunRecordHeader();

// One record as one line, without its line break: tabs, line breaks and backslashes inside a
// field are written as \t, \n, \r and \\.
std::string FormatRunRecord(const RunRecord& record);
// The record of a line written by FormatRunRecord; nullopt for the header, a damaged line or a
// line from an unknown future layout.
std::optional<RunRecord> ParseRunRecord(const std::string& line);

// The current local time as ISO 8601 to the second.
std::string LocalTimeIso8601();
