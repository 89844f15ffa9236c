// The run error boxes and the engine host that shows them.
#include "app/run_error_box.h"

#include <windows.h>

#include <utility>

#include "base/timed_message_box_win32.h"
#include "engine/forwarding_host.h"

namespace {

constexpr char kWindowNotFoundCaption[] = "Morvanta Error";
constexpr int kEngineErrorFlags = MB_OK | MB_ICONERROR | MB_SYSTEMMODAL;
constexpr int kWindowNotFoundFlags = MB_OK | MB_ICONERROR;
constexpr int kMsPerSecond = 1000;
// Beyond a day the box may as well wait for the user; the watcher's milliseconds stay in range.
constexpr int kMaxTimeoutSeconds = 24 * 60 * 60;

class RunErrorHost : public ForwardingHost {
 public:
  // The base borrows what `inner` points to, which this host then owns.
  RunErrorHost(std::unique_ptr<EngineHost> inner, RunErrorBoxes& boxes)
      : ForwardingHost(*inner), m_inner(std::move(inner)), m_boxes(boxes) {}

  void ShowError(Message, const std::string& caption, const std::string& text) override {
    m_boxes.ShowEngineError(caption, text);
  }

 private:
  std::unique_ptr<EngineHost> m_inner;
  RunErrorBoxes& m_boxes;
};

}  // namespace

RunErrorBoxes::RunErrorBoxes(RunHistoryWriter& historyWriter, std::string optionFile)
    : m_historyWriter(historyWriter), m_optionFile(std::move(optionFile)) {}

void RunErrorBoxes::ShowEngineError(const std::string& caption, const std::string& text) {
  const ErrorBoxFacts facts = ReadErrorBox(text);
  m_historyWriter.Fail(facts.m_message, facts.m_step);
  Show(caption, text, kEngineErrorFlags);
}

void RunErrorBoxes::ShowWindowNotFound(const std::string& text, int step) {
  m_historyWriter.Fail(text, step);
  Show(kWindowNotFoundCaption, text, kWindowNotFoundFlags);
}

void RunErrorBoxes::Show(const std::string& caption, const std::string& text, int flags) {
  // A test run's editor selects the step and shows the error itself once the run is over.
  if (m_historyWriter.CurrentTrigger() == RunTrigger::kEditor) return;
  const bool unattended = m_historyWriter.CurrentTrigger() == RunTrigger::kCommandLine;
  const int timeoutSeconds = unattended ? ReadErrorBoxTimeout(m_optionFile) : 0;
  TimedMessageBox(flags, caption, text, timeoutSeconds * kMsPerSecond);
}

int ReadErrorBoxTimeout(const std::string& optionFile) {
  const int seconds =
      static_cast<int>(GetPrivateProfileIntA("Run", "ErrorBoxTimeout", 0, optionFile.c_str()));
  if (seconds <= 0) return 0;
  return seconds > kMaxTimeoutSeconds ? kMaxTimeoutSeconds : seconds;
}

std::unique_ptr<EngineHost> CreateRunErrorHost(std::unique_ptr<EngineHost> inner,
                                               RunErrorBoxes& boxes) {
  return std::make_unique<RunErrorHost>(std::move(inner), boxes);
}
