// ErrorReport: the text of a script error's box (the line's number and file, the line itself, a
// marker under the column at fault, the message, any further text), handed with the message's
// number to the host. Held by the engine; it borrows the line store and the host, which outlive
// it. Engine thread only.
#pragma once

#include <string>

#include "engine/host.h"
#include "engine/line_store.h"
#include "engine/messages.h"

class ErrorReport {
 public:
  static constexpr int kNoColumn = -1;  // the box shows no "^ ERROR" marker

  ErrorReport(const LineStore& lines, EngineHost& host) : m_lines(lines), m_host(host) {}

  // Line `line` (of the store), the marker under `column` unless kNoColumn, the message, and
  // `note` below it unless empty.
  void Show(Message message, int line, int column, const std::string& note = {}) const;
  // Line `line`, the message, and `extra` below it.
  void ShowWithText(Message message, int line, const std::string& extra) const;

 private:
  // "Line N", with the file it came from where the store names one.
  std::string Header(int line) const;
  // To the host, a NUL anywhere shown as "<NUL>".
  void Hand(Message message, const std::string& box) const;

  const LineStore& m_lines;
  EngineHost& m_host;
};
