// Script lines run in-process through the engine on the real clock, for the Windows tests of the
// built-ins: placeholders in the lines (a folder, a key, a program) are replaced before each run,
// and a set-up hook may install services. Windows test builds only; one thread.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/engine_test_support.h"

class RealScript {
 public:
  // Every later `placeholder` in a line stands for `text`.
  void Define(const std::string& placeholder, const std::string& text) { m_names.emplace_back(placeholder, text); }

  // Runs the lines as one script; true when no message was reported.
  bool Run(std::vector<std::string> lines) {
    std::string script;
    for (std::string& line : lines) {
      for (const auto& name : m_names) {
        for (size_t at = 0; (at = line.find(name.first, at)) != std::string::npos; at += name.second.size()) {
          line.replace(at, name.first.size(), name.second);
        }
      }
      script += line + "\n";
    }
    if (!m_run.Load(script)) return false;
    if (m_setUp) m_setUp(m_run.Engine());
    m_run.Execute();
    return !m_run.Engine().ErrorReported();
  }

  std::string Text(const std::string& upperName) { return m_run.Text(upperName); }
  int Message() const { return m_run.LastMessage(); }
  std::string Error() const { return m_run.LastError(); }

  // Called with the engine after each preparation, before the run.
  std::function<void(ScriptEngine&)> m_setUp;

 private:
  std::vector<std::pair<std::string, std::string>> m_names;
  ScriptRun m_run{HeadlessHost::Clock::kReal};
};
