// Statements: dispatch by the first token, user function calls, Return, Exit and GOTO.
#include "engine/script_engine.h"

// Returns 0 when the token at pos ends the line, else the result of reporting text after the
// statement at that token's column.
int ScriptEngine::ExpectEnd(const TokenView& tokens, Pos pos) {
  return tokens[pos].IsEnd() ? 0 : ReportError(kMessageTextAfterStatement, tokens[pos].m_column);
}

// Only keyword statements receive nextLine, so only they can move the run elsewhere. A function
// called as a statement drops its result into discarded, and the token at pos, as the call leaves
// it, must end the line.
int ScriptEngine::ExecuteLine(const TokenView& tokens, Pos pos, int& nextLine) {
  const Token& first = tokens[pos];
  Variant discarded;
  switch (first.m_kind) {
    case TokenKind::kEndOfLine:
      return 0;
    case TokenKind::kVariable:
      return ExecuteAssignment(tokens, pos);
    case TokenKind::kFunction:
      if (CallBuiltin(tokens, pos, discarded) != 0) return 1;
      return ExpectEnd(tokens, pos);
    case TokenKind::kUserFunction:
      if (CallUserFunction(tokens, pos, discarded) != 0) return 1;
      return ExpectEnd(tokens, pos);
    case TokenKind::kKeyword:
      return ExecuteKeyword(tokens, pos, nextLine);
    default:
      return ReportError(kMessageCannotParseLine, first.m_column);
  }
}

// Else, ElseIf and Case are not tested when reached as the next line to run; SkipToEndIf or
// SkipToEndSelect set nextLine instead.
int ScriptEngine::ExecuteKeyword(const TokenView& tokens, Pos pos, int& nextLine) {
  switch (static_cast<Keyword>(tokens[pos].m_index)) {
    case Keyword::kIf:
      return ExecuteIf(tokens, pos, nextLine);
    case Keyword::kElse:
    case Keyword::kElseIf:
      return SkipToEndIf(nextLine);
    case Keyword::kEndIf:
      return ExecuteEndIf(tokens, pos);
    case Keyword::kWhile:
      return ExecuteWhile(tokens, pos, nextLine);
    case Keyword::kWend:
      return ExecuteWend(tokens, pos, nextLine);
    case Keyword::kDo:
      return ExecuteDo(tokens, pos, nextLine);
    case Keyword::kUntil:
      return ExecuteUntil(tokens, pos, nextLine);
    case Keyword::kFor:
      return ExecuteFor(tokens, pos, nextLine);
    case Keyword::kNext:
      return ExecuteNext(tokens, pos, nextLine);
    case Keyword::kSelect:
      return ExecuteSelect(tokens, pos, nextLine);
    case Keyword::kCase:
      return SkipToEndSelect(nextLine);
    case Keyword::kEndSelect:
      return ExecuteEndSelect(tokens, pos);
    case Keyword::kExitLoop:
      return ExecuteExitLoop(tokens, pos, nextLine);
    case Keyword::kContinueLoop:
      return ExecuteContinueLoop(tokens, pos, nextLine);
    case Keyword::kDim:
    case Keyword::kReDim:
    case Keyword::kLocal:
    case Keyword::kGlobal:
      return ExecuteDeclaration(tokens, pos);
    // A function's body is not run where it is declared: nextLine goes past its m_endLine. A name
    // after Func that m_functions lacks is reported with no column marker.
    case Keyword::kFunc: {
      auto it = m_functions.find(tokens[pos + 1].m_text);
      if (it == m_functions.end()) return ReportError(kMessageBadFunc, kNoColumn);
      nextLine = it->second.m_endLine + 1;
      return 0;
    }
    // Leaves the level as a bare Return does, without touching m_returnValue.
    case Keyword::kEndFunc:
      ReturnFromLevel();
      return 0;
    case Keyword::kReturn:
      return ExecuteReturn(tokens, pos + 1);
    case Keyword::kExit:
      return ExecuteExit(tokens, pos + 1);
    case Keyword::kTag:
      return 0;
    case Keyword::kGoto:
      return ExecuteGoto(nextLine);
    default:
      return ReportError(kMessageInvalidKeyword, kNoColumn);
  }
}

// m_returnValue changes only after the expression evaluated without error, and a bare Return
// leaves it as it was. EvaluateExpression advances pos, so anything after the expression is
// rejected before the level is left.
int ScriptEngine::ExecuteReturn(const TokenView& tokens, Pos pos) {
  if (!tokens[pos].IsEnd()) {
    Variant value;
    if (EvaluateExpression(tokens, pos, value) != 0) return 1;
    m_returnValue = std::move(value);
  }
  if (ExpectEnd(tokens, pos) != 0) return 1;
  ReturnFromLevel();
  return 0;
}

// The expression is evaluated only so that its errors are reported; its value is dropped before
// EndRun.
int ScriptEngine::ExecuteExit(const TokenView& tokens, Pos pos) {
  if (!tokens[pos].IsEnd()) {
    Variant ignored;
    if (EvaluateExpression(tokens, pos, ignored) != 0) return 1;
  }
  if (ExpectEnd(tokens, pos) != 0) return 1;
  EndRun();
  return 0;
}

// The target is the line's own text after "GOTO ", compared exactly with the tag names.
int ScriptEngine::ExecuteGoto(int& nextLine) {
  const std::string& text = LineText(m_currentLine);
  if (text.size() < 5) return 0;
  if (const int target = GotoLine(text.substr(5))) nextLine = target;
  return 0;
}

// bound is built from m_bound before BindArguments appends one entry per parameter; its m_base
// goes to InvokeFunction with the parameter count.
int ScriptEngine::CallUserFunction(const TokenView& tokens, Pos& pos, Variant& result) {
  const Token& word = tokens[pos];
  auto it = m_functions.find(word.m_text);
  if (it == m_functions.end()) return ReportError(kMessageUnknownFunction, word.m_column);
  Token argsEnd;
  TokenView args = tokens;
  if (SliceArguments(tokens, pos, argsEnd, args) != 0) return 1;

  const UserFunction& function = it->second;
  BoundArguments bound(m_bound);
  if (BindArguments(args, function, word.m_column) != 0) return 1;
  return InvokeFunction(function, bound.m_base, function.m_params.size(), 0, result);
}

// The declaration's parameters are the function's m_params, in the same order.
int ScriptEngine::BindArguments(const TokenView& args, const UserFunction& function, int column) {
  TokensPtr declaration = TokensOf(function.m_funcLine);
  if (!declaration) return 1;
  TokenView params = declaration->View();
  Pos at = 0;
  for (Pos p = 3; params[p].Is(TokenKind::kVariable) || params[p].Is(Keyword::kByRef); ++p) {
    bool byRef = params[p].Is(Keyword::kByRef);
    if (byRef) ++p;
    if (args[at].IsEnd()) return ReportError(kMessageParameterCount, column);
    m_bound.emplace_back();
    if (byRef) {
      if (BindReference(args, at, m_bound.back()) != 0) return 1;
    } else {
      m_bound.back() = m_variables.NewValue();
      if (EvaluateExpression(args, at, *m_bound.back()) != 0) return 1;
    }
    if (args[at].Is(TokenKind::kComma)) ++at;
    if (params[p + 1].Is(TokenKind::kComma)) ++p;
  }
  return args[at].IsEnd() ? 0 : ReportError(kMessageParameterCount, args[at].m_column);
}

// target ends on the variable or, for a subscripted array, on its element. Only a comma or the end
// may follow, so $x + 1 is reported as expected variable at the plus.
int ScriptEngine::BindReference(const TokenView& args, Pos& pos, VariantPtr& target) {
  const Token& name = args[pos];
  if (!name.Is(TokenKind::kVariable)) return ReportError(kMessageExpectedVariable, name.m_column);
  target = m_variables.Find(name.m_key);
  if (!target) return ReportError(kMessageUndeclaredVariable, name.m_column);
  ++pos;
  if (target->IsArray() && args[pos].Is(TokenKind::kLeftBracket)) {
    VariantPtr array = target;
    if (ResolveElement(args, pos, *array, name.m_column, target) != 0) return 1;
  }
  if (!args[pos].Is(TokenKind::kComma) && !args[pos].IsEnd()) {
    return ReportError(kMessageExpectedVariable, args[pos].m_column);
  }
  return 0;
}
