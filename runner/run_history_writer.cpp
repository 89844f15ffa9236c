// The run history writer and the locked-desktop guard.
#include "runner/run_history_writer.h"

#include <utility>

#include "base/files.h"
#include "base/text_util.h"

namespace {

constexpr char kLineHeader[] = "Line ";
constexpr char kErrorLabel[] = "Error: ";

// A run started by a hand in the program's own window meets the desktop that hand is on.
bool NeedsInputDesktop(RunTrigger trigger) {
  // Window and editor runs are never checked against the desktop.
  return trigger == RunTrigger::kHotkey || trigger == RunTrigger::kCommandLine;
}

}  // namespace

ErrorBoxFacts ReadErrorBox(const std::string& boxText) {
  ErrorBoxFacts facts;
  // With no "Line " header the step stays 0, and RunOutcomeSummary then shows no step.
  if (StartsWith(boxText, kLineHeader))
    facts.m_step = ParseDecimal(boxText.substr(sizeof kLineHeader - 1));
  const std::size_t label = boxText.find(std::string("\n") + kErrorLabel);
  facts.m_message =
      label == std::string::npos ? boxText : boxText.substr(label + sizeof kErrorLabel);
  return facts;
}

RunHistoryWriter::RunHistoryWriter(RunHistory& history, ScreenCamera* camera, InputDesktop* desktop,
                                   Clock clock)
    : m_history(history), m_camera(camera), m_desktop(desktop), m_clock(std::move(clock)) {}

bool RunHistoryWriter::MayStart(const std::string& robot, RunTrigger trigger) {
  // A run is refused only when all three hold: its trigger needs the desktop, a desktop check was
  // given, and input does not reach applications.
  if (!NeedsInputDesktop(trigger) || m_desktop == nullptr || InputReachesApplications(*m_desktop))
    return true;
  Refuse(robot, trigger, RunOutcome::kDesktopLocked);
  return false;
}

void RunHistoryWriter::Refuse(const std::string& robot, RunTrigger trigger, RunOutcome why,
                              const std::string& message) {
  RunRecord refused;
  refused.m_start = m_clock();
  refused.m_robot = robot;
  refused.m_trigger = trigger;
  refused.m_outcome = why;
  refused.m_message = message;
  Write(refused);
}

void RunHistoryWriter::Start(const std::string& robot, RunTrigger trigger) {
  // Any earlier run that never reached Finish is replaced here without being written.
  m_run = RunRecord{};
  m_run->m_start = m_clock();
  m_run->m_robot = robot;
  m_run->m_trigger = trigger;
  m_written = false;
}

void RunHistoryWriter::PassCompleted() {
  if (m_run) ++m_run->m_passes;
}

void RunHistoryWriter::Handled(const HandledFailure& failure) {
  // Failures that arrive after Fail has written the record are not kept, because that record is
  // already in the history.
  if (m_run && !m_written) m_run->m_handled.push_back(failure);
}

void RunHistoryWriter::Fail(const std::string& message, int step) {
  if (!m_run || m_written) return;
  m_run->m_outcome = RunOutcome::kError;
  m_run->m_message = message;
  m_run->m_step = step;
  if (m_camera != nullptr) {
    // The shot's file is named first and recorded only if SaveScreen succeeds. Pruning runs only
    // once a new picture exists.
    const std::string picture = m_history.NewPictureName(m_clock(), m_run->m_robot);
    if (m_camera->SaveScreen(JoinPath(m_history.Folder(), picture))) {
      m_run->m_picture = picture;
      m_history.PrunePictures();
    }
  }
  Write(*m_run);
  // The flag makes the runner's later Finish skip the write, so an error run is written exactly
  // once.
  m_written = true;
}

void RunHistoryWriter::Finish(RunOutcome outcome) {
  if (m_run && !m_written) {
    // Only a plain finish is turned into "finished with handled failures". An end-key, quit or
    // error ending keeps its own outcome.
    const bool handled = outcome == RunOutcome::kFinished && !m_run->m_handled.empty();
    m_run->m_outcome = handled ? RunOutcome::kFinishedWithHandledFailures : outcome;
    Write(*m_run);
  }
  // The run ends here even when Fail already wrote it, so later Handled, Fail and PassCompleted
  // calls are ignored.
  m_run.reset();
}

std::optional<RunTrigger> RunHistoryWriter::CurrentTrigger() const {
  if (!m_run) return std::nullopt;
  return m_run->m_trigger;
}

void RunHistoryWriter::Write(RunRecord& record) {
  // The end time is stamped when the record is written. For an error run that is the moment of the
  // error, not of Finish.
  record.m_end = m_clock();
  m_history.Add(record);
  m_lastWritten = record;
}
