// Test support for every test that runs a script in-process: a script run on the headless host
// (fake clock unless asked) on a large stack, or on a host the test hands in on the calling thread,
// with the script's globals, reported messages and expression outcomes at hand. One thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "builtins/table.h"
#include "engine/headless_host.h"
#include "engine/large_stack.h"
#include "engine/messages.h"
#include "engine/script_engine.h"
#include "runner/script_source.h"

// What one expression gave: its value, @ERROR after it, and the message it reported (0: none).
struct Outcome {
  Variant m_value;
  int m_error = 0;
  int m_message = 0;

  std::string Text() const { return m_value.AsString(); }
  // A one-dimensional array's elements as texts.
  std::vector<std::string> Elements() const {
    std::vector<std::string> texts;
    Variant array = m_value;
    for (int i = 0; i < array.DimensionSize(1); ++i)
      texts.push_back(array.Element({i})->AsString());
    return texts;
  }
};

class ScriptRun {
 public:
  // The fake clock by default; tests on a real system may ask for the real one.
  explicit ScriptRun(HeadlessHost::Clock clock = HeadlessHost::Clock::kFake)
      : m_host(std::make_unique<HeadlessHost>(clock)), m_largeStack(true) {}
  // Runs on `host` on the calling thread, whose messages a host with a real pump must see.
  explicit ScriptRun(std::unique_ptr<EngineHost> host)
      : m_host(std::move(host)), m_largeStack(false) {}

  // Called with the engine after each preparation, before the run: fakes, a seeded generator.
  std::function<void(ScriptEngine&)> m_setUp;

  // Every later `placeholder` in a script stands for `text`.
  void Define(const std::string& placeholder, const std::string& text) {
    m_names.emplace_back(placeholder, text);
  }

  // Loads `text` (lines separated by "\n") and prepares it; true when it is ready to run.
  bool Load(std::string text) {
    for (const auto& [placeholder, replacement] : m_names) {
      for (size_t at = 0; (at = text.find(placeholder, at)) != std::string::npos;
           at += replacement.size()) {
        text.replace(at, placeholder.size(), replacement);
      }
    }
    m_source.Clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) m_source.AddLine(line, number, 0);
    m_source.BuildLineArray();
    int status = 1;
    OnStack([&] { status = m_engine.Prepare("test.script"); });
    if (status == 0 && m_setUp) m_setUp(m_engine);
    return status == 0;
  }
  bool Load(const std::vector<std::string>& lines) { return Load(JoinLines(lines)); }
  bool Load(std::initializer_list<std::string> lines) { return Load(JoinLines(lines)); }
  // Executes the prepared script once as the runner would.
  void Execute() {
    OnStack([&] { m_engine.Execute(1, true); });
  }
  // Loads, prepares and executes; true when no message was reported.
  bool Run(const std::string& text) {
    if (!Load(text)) return false;
    Execute();
    return !m_engine.ErrorReported();
  }
  bool Run(const std::vector<std::string>& lines) { return Run(JoinLines(lines)); }
  bool Run(std::initializer_list<std::string> lines) { return Run(JoinLines(lines)); }

  // Evaluates `expression` as "$r = expression" and reads @ERROR right after it.
  Outcome Eval(const std::string& expression) {
    Outcome outcome;
    if (Run({"$r = " + expression, "$e = @ERROR"})) {
      outcome.m_value = Global("R");
      outcome.m_error = Global("E").AsInt();
    } else {
      outcome.m_message = LastMessage();
    }
    return outcome;
  }

  bool Has(const std::string& upperName) {
    return m_engine.Variables().Find(upperName, VariableTable::Mode::kGlobal) != nullptr;
  }
  // The global variable's value; fails the test when it does not exist.
  Variant Global(const std::string& upperName) {
    VariantPtr value = m_engine.Variables().Find(upperName, VariableTable::Mode::kGlobal);
    EXPECT_TRUE(value) << "no global $" << upperName;
    return value ? *value : Variant();
  }
  std::string Text(const std::string& upperName) { return Global(upperName).AsString(); }
  // A one-dimensional array's elements joined by commas.
  std::string ElementsText(const std::string& upperName) {
    Outcome array{Global(upperName)};
    std::string text;
    for (const std::string& element : array.Elements()) text += (text.empty() ? "" : ",") + element;
    return text;
  }

  // The last reported message box text, or "".
  std::string LastError() const { return Host().Errors().empty() ? "" : Host().Errors().back(); }
  // The number of the last reported message, or 0; -1 for a text not in the message table. The
  // number the host was handed must be the one the text shows.
  int LastMessage() const {
    const int shown = MessageShown();
    const std::vector<Message>& numbers = Host().ErrorMessages();
    EXPECT_EQ(shown, numbers.empty() ? 0 : numbers.back()) << LastError();
    return shown;
  }
  // The number of the message the last run reported, 0 when it reported none.
  int ReportedMessage() { return m_engine.ErrorReported() ? LastMessage() : 0; }

  // The headless host (or the test's host derived from it).
  HeadlessHost& Host() { return dynamic_cast<HeadlessHost&>(*m_host); }
  const HeadlessHost& Host() const { return dynamic_cast<const HeadlessHost&>(*m_host); }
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
  static std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  void OnStack(const std::function<void()>& body) {
    if (m_largeStack) {
      RunOnLargeStack(body);
    } else {
      body();
    }
  }

  std::unique_ptr<EngineHost> m_host;
  bool m_largeStack;
  std::vector<std::pair<std::string, std::string>> m_names;
  ScriptSource m_source{std::vector<std::string>{}};
  ScriptEngine m_engine{m_source, *m_host, BuiltinFunctions()};
};

// One expression, the text of its value and the error value it leaves.
struct Case {
  const char* m_expression;
  const char* m_text;
  int m_error;
};

// Runs each case through `run` (whose set-up may install fakes).
inline void ExpectCases(ScriptRun& run, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_expression);
    Outcome outcome = run.Eval(c.m_expression);
    EXPECT_EQ(outcome.m_message, 0);
    EXPECT_EQ(outcome.Text(), c.m_text);
    EXPECT_EQ(outcome.m_error, c.m_error);
  }
}

inline void ExpectCases(const std::vector<Case>& cases) {
  ScriptRun run;
  ExpectCases(run, cases);
}
