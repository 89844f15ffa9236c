// Preparation: the function-declaration scan, the undeclared-function check and the tag index
// (the block structure is resolved in engine_blocks.cpp).
#include "engine/script_engine.h"

int ScriptEngine::ScanFunctions() {
  for (int line = 1; line <= LineCount(); ++line) {
    m_currentLine = line;
    TokensPtr tokens = TokensOf(line);
    if (!tokens) return 1;
    if (!(*tokens)[0].Is(Keyword::kFunc)) continue;
    int endLine = 0;
    if (ScanFunctionAt(line, tokens->View(), endLine) != 0) return 1;
    line = endLine;
  }
  return 0;
}

int ScriptEngine::ScanFunctionAt(int line, const TokenView& tokens, int& endLine) {
  const Token& name = tokens[1];
  if (!name.Is(TokenKind::kUserFunction)) return ReportError(kMessageBadFunc, kNoColumn);
  if (m_functions.count(name.m_text)) return ReportError(kMessageDuplicateFunction, kNoColumn);
  if (!tokens[2].Is(TokenKind::kLeftParen)) return ReportError(kMessageBadFunc, kNoColumn);
  Pos pos = 3;
  std::vector<FunctionParam> parameters;
  if (!tokens[pos].Is(TokenKind::kRightParen)) {
    while (true) {
      bool byRef = tokens[pos].Is(Keyword::kByRef);
      if (byRef) ++pos;
      if (!tokens[pos].Is(TokenKind::kVariable)) return ReportError(kMessageBadFunc, kNoColumn);
      parameters.push_back({m_variables.Symbol(tokens[pos].m_key), byRef});
      ++pos;
      if (tokens[pos].Is(TokenKind::kRightParen)) break;
      if (!tokens[pos].Is(TokenKind::kComma)) return ReportError(kMessageBadFunc, kNoColumn);
      ++pos;
    }
  }
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  endLine = LineCount();
  for (int next = line + 1; next <= LineCount(); ++next) {
    m_currentLine = next;
    TokensPtr body = TokensOf(next);
    if (!body) return 1;
    if ((*body)[0].Is(Keyword::kFunc)) return ReportError(kMessageFuncWithoutEndFunc, kNoColumn);
    if ((*body)[0].Is(Keyword::kEndFunc)) {
      endLine = next;
      break;
    }
  }
  m_functions[name.m_text] = {line, endLine, std::move(parameters)};
  return 0;
}

int ScriptEngine::CheckUndeclaredFunctions() {
  for (int line = 1; line <= LineCount(); ++line) {
    m_currentLine = line;
    TokensPtr tokens = TokensOf(line);
    if (!tokens) return 1;
    for (Pos i = 0; i < tokens->Size(); ++i) {
      const Token& token = (*tokens)[i];
      if (token.Is(TokenKind::kUserFunction) && !m_functions.count(token.m_text)) {
        return ReportError(kMessageUnknownFunction, token.m_column);
      }
    }
  }
  return 0;
}

// Every line that begins with exactly "TAG $" names a jump target: the text after "TAG ". Where
// a name appears on several lines, the last of them wins, as a newest-first list would find it.
void ScriptEngine::RegisterTags() {
  if (m_tagsRegistered) return;
  m_tagsRegistered = true;
  for (int line = 1; line <= LineCount(); ++line) {
    const std::string& text = LineText(line);
    if (text.compare(0, 5, "TAG $") == 0) m_tags[text.substr(4)] = line;
  }
}
