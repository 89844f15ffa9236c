// The lexer: one line of script text into a TokenList.
#pragma once

#include <string>

#include "engine/builtin_table.h"
#include "engine/messages.h"
#include "engine/token.h"

struct LexError {
  Message m_message = kMessageNone;
  int m_column = -1;
};

struct LexResult {
  LexError m_error;
  // A string literal's text was read from the environment, so the list may not be reused.
  bool m_readEnvironment = false;
};

// Fills `tokens` from `line`, words found in `builtins` becoming function tokens; on failure the
// list holds the tokens read so far and an end token.
LexResult Tokenize(const std::string& line, bool expandEnvStrings, const BuiltinTable& builtins,
                   TokenList& tokens);

// Replaces %NAME% by the environment variable's value and %% by %.
std::string ExpandEnvironmentReferences(const std::string& text);
