// Markup characters as character references.
#include "robot/html_escape.h"

// Only these five characters change; every other byte, including non-ASCII ones, is appended as it
// is.
void AppendEscapedHtml(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      out += c;
  }
}

std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  // Sized for text with nothing to escape; each reference makes the string grow.
  escaped.reserve(text.size());
  for (char c : text) AppendEscapedHtml(escaped, c);
  return escaped;
}
