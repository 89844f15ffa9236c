// ErrorReport: builds an error box's text.
#include "engine/error_report.h"

#include <cstdio>

namespace {

// Hosts hand the text on as a C string (to the box, to standard error), where a NUL from the line
// would end it before the marker and the message.
constexpr char kNulPlaceholder[] = "<NUL>";

std::string WithVisibleNuls(const std::string& text) {
  std::string visible;
  for (char c : text) {
    if (c == '\0')
      visible += kNulPlaceholder;
    else
      visible += c;
  }
  return visible;
}

}  // namespace

std::string ErrorReport::Header(int line) const {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Line %d", m_lines.SourceLineOf(line));
  std::string header = buffer;
  if (const std::string* file = m_lines.FileOf(line)) header += "  (File \"" + *file + "\")";
  return header + ":\n\n";
}

void ErrorReport::Show(Message message, int line, int column, const std::string& note) const {
  const std::string& text = m_lines.TextOf(line);
  std::string box = Header(line) + text + "\n";
  if (column >= 0) box += text.substr(0, static_cast<size_t>(column)) + "^ ERROR\n";
  box += std::string("\nError: ") + MessageText(message);
  if (!note.empty()) box += "\n\n" + note;
  Hand(message, box);
}

void ErrorReport::ShowWithText(Message message, int line, const std::string& extra) const {
  Hand(message,
       Header(line) + m_lines.TextOf(line) + "\n\nError: " + MessageText(message) + "\n\n" + extra);
}

void ErrorReport::Hand(Message message, const std::string& box) const {
  m_host.ShowError(message, MessageText(kMessageInternalError), WithVisibleNuls(box));
}
