// Test support for the engine tests: a script run on the headless host (fake clock unless asked), on a
// large stack, with the script's globals and reported messages at hand.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "builtins/table.h"
#include "engine/headless_host.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/script_engine.h"
#include "runner/script_source.h"

class ScriptRun {
 public:
  // The fake clock by default; tests on a real system may ask for the real one.
  explicit ScriptRun(HeadlessHost::Clock clock = HeadlessHost::Clock::kFake)
      : m_host(clock), m_source(std::vector<std::string>{}), m_engine(m_source, m_host, BuiltinFunctions()) {}

  // Loads `text` (lines separated by "\n") and prepares it; true when it is ready to run.
  bool Load(const std::string& text) {
    m_source.Clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) m_source.AddLine(line, number, 0);
    m_source.BuildLineArray();
    int status = 1;
    RunOnLargeStack([&] { status = m_engine.Prepare("test.script"); });
    return status == 0;
  }
  // Executes the prepared script once as the runner would.
  void Execute() {
    RunOnLargeStack([&] { m_engine.Execute(1, true); });
  }
  // Loads, prepares and executes; true when no message was reported.
  bool Run(const std::string& text) {
    if (Load(text)) Execute();
    return !m_engine.ErrorReported();
  }

  // The global variable's value; fails the test when it does not exist.
  Variant Global(const std::string& upperName) {
    VariantPtr value = m_engine.Variables().Find(upperName, VariableTable::Mode::kGlobal);
    EXPECT_TRUE(value) << "no global $" << upperName;
    return value ? *value : Variant();
  }
  std::string Text(const std::string& upperName) { return Global(upperName).AsString(); }

  // The last reported message box text, or "".
  std::string LastError() const { return m_host.Errors().empty() ? "" : m_host.Errors().back(); }
  // The number of the last reported message, or 0; -1 for a text not in the message table. The
  // number the host was handed must be the one the text shows.
  int LastMessage() const {
    const int shown = MessageShown();
    EXPECT_EQ(shown, m_host.ErrorMessages().empty() ? 0 : m_host.ErrorMessages().back()) << LastError();
    return shown;
  }

  HeadlessHost& Host() { return m_host; }
  ScriptEngine& Engine() { return m_engine; }
  ScriptSource& Source() { return m_source; }

 private:
  int MessageShown() const {
    std::string error = LastError();
    size_t at = error.rfind("\nError: ");
    if (at == std::string::npos) return 0;
    std::string text = error.substr(at + 8);
    for (int n = 1; n <= kMessageCount; ++n) {
      if (text == MessageText(n)) return n;
    }
    // A message with the system's text after it (ReportErrorWithText).
    for (int n = 1; n <= kMessageCount; ++n) {
      if (text.rfind(std::string(MessageText(n)) + "\n\n", 0) == 0) return n;
    }
    return -1;
  }

  HeadlessHost m_host;
  ScriptSource m_source;
  ScriptEngine m_engine;
};
