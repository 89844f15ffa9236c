// A script's bounded run written down as text: what it showed (message boxes, tooltips, tray tips)
// and every message it reported, in the order they happened, then how the run ended and the
// globals it left. Two engines that behave alike write the same text for every script. Runs on
// the fuzz process's large-stack worker like every bounded run.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builtins/feedback_services.h"
#include "engine/global_dump.h"
#include "fuzz_support.h"

namespace fuzz {

// One line per event: control characters and backslashes escaped, so that a text holding line
// breaks or a NUL stays on its line and survives any editor.
inline std::string EscapedText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (u < 0x20 || u >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      escaped += hex;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The events of one run, shared by the host and the feedback windows it writes.
class EventLog {
 public:
  void Add(const std::string& kind, const std::string& text) {
    m_text += kind + ": " + EscapedText(text) + "\n";
  }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
};

// Reported messages go to the log between the script's own output, where they happened.
class RecordingHost : public HeadlessHost {
 public:
  explicit RecordingHost(EventLog& log) : m_log(log) {}
  void ShowError(Message message, const std::string& caption, const std::string& text) override {
    HeadlessHost::ShowError(message, caption, text);
    m_log.Add("message " + std::to_string(message), text);
  }

 private:
  EventLog& m_log;
};

// What a script shows the user is its output, every call written down; a message box answers OK
// at once, and a picture never decodes.
class RecordingFeedback : public FeedbackUi {
 public:
  explicit RecordingFeedback(EventLog& log) : m_log(log) {}
  int ShowMessageBox(int flags, const std::string& title, const std::string& text,
                     int timeoutMs) override {
    m_log.Add("box " + std::to_string(flags) + " " + std::to_string(timeoutMs), title + "|" + text);
    return 1;
  }
  void ToolTip(const std::string& text, std::optional<int> x, std::optional<int> y) override {
    m_log.Add("tooltip " + (x ? std::to_string(*x) : "-") + " " + (y ? std::to_string(*y) : "-"),
              text);
  }
  void TrayTip(const std::string& title, const std::string& text, int timeoutMs,
               int iconFlags) override {
    m_log.Add("traytip " + std::to_string(timeoutMs) + " " + std::to_string(iconFlags),
              title + "|" + text);
  }
  void ShowSplashText(const SplashTextRequest& request) override {
    m_log.Add("splash", request.m_title + "|" + request.m_text);
  }
  bool ShowSplashPicture(const SplashPictureRequest& request) override {
    m_log.Add("splash picture", request.m_title);
    return false;
  }
  void CloseSplash() override { m_log.Add("splash off", ""); }
  void ShowProgress(const ProgressRequest& request) override {
    m_progressOpen = true;
    m_log.Add("progress", request.m_title + "|" + request.m_mainText + "|" + request.m_subText);
  }
  bool HasProgress() const override { return m_progressOpen; }
  void SetProgressPercent(int percent) override {
    m_log.Add("progress percent", std::to_string(percent));
  }
  void SetProgressMainText(const std::string& text) override { m_log.Add("progress main", text); }
  void SetProgressSubText(const std::string& text) override { m_log.Add("progress sub", text); }
  void CloseProgress() override {
    m_progressOpen = false;
    m_log.Add("progress off", "");
  }

 private:
  EventLog& m_log;
  bool m_progressOpen = false;
};

struct RecordedRun {
  std::string m_text;
  RunEnd m_end;
};

// Runs `script` (lines split as the script readers split them) and writes down what it did.
inline RecordedRun RecordRun(const std::string& script, LineBudget budget = LineBudget::kCounted) {
  EventLog log;
  RecordingHost host(log);
  std::string globals;
  RecordedRun run;
  run.m_end = RunBoundedScript(
      SplitLines(script), host,
      [&](ScriptEngine& engine) {
        engine.Services().Set<FeedbackUi>(std::make_unique<RecordingFeedback>(log));
      },
      [&](ScriptEngine& engine) { globals = DumpGlobals(engine.Variables()); }, budget);
  const RunEnd& ended = run.m_end;
  log.Add("end", "prepare " + std::to_string(ended.m_prepared) + ", execute " +
                     std::to_string(ended.m_executed) +
                     (ended.m_errorReported ? ", error reported" : ", no error") +
                     (ended.m_overBudget ? ", over budget" : ""));
  // Split at line feeds alone: a text's carriage return must still show.
  for (size_t start = 0; start < globals.size();) {
    const size_t end = globals.find('\n', start);
    log.Add("global", globals.substr(start, end - start));
    start = end == std::string::npos ? globals.size() : end + 1;
  }
  run.m_text = log.Text();
  return run;
}

}  // namespace fuzz
