// The text of a file that another program may have written (an editor saving UTF-8 or UTF-16),
// in the ANSI code page the robot files use, or why it cannot be had exactly. Pure functions;
// thread-safe.
#pragma once

#include <string>

enum class TextProblem {
  kNone,
  kNotInCodePage,  // a character that the system's code page has no place for
  kNotText,        // bytes that no known encoding reads as text
};

struct DecodedText {
  std::string m_text;  // empty unless m_problem is kNone
  TextProblem m_problem = TextProblem::kNone;
};

// A byte-order mark names UTF-8 or UTF-16 (either byte order). Without one, bytes that are valid
// UTF-8 with a character beyond ASCII are UTF-8; other bytes are ANSI text as they stand, except
// that a NUL byte (UTF-16 without its mark) is no text.
DecodedText DecodeFileText(const std::string& bytes);

// What the user is told about a file that was not read for `problem`.
std::string TextProblemMessage(const std::string& path, TextProblem problem);
