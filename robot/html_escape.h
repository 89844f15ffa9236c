// Text made safe for HTML, shared by every page the program writes (the share page, the manual).
// Pure functions; thread-safe.
#pragma once

#include <string>

// Appends one character, as the reference that stands for it where it is markup (& < > " ').
void AppendEscapedHtml(std::string& out, char c);

// Text made safe for an HTML element's content or a quoted attribute value: & < > " ' become
// character references. Line breaks are kept as they are.
std::string EscapeHtml(const std::string& text);
