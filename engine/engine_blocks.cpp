// Blocks at run time: If, While, Do, For, Select and the loop exits. Their shapes come from the
// block map; the markers' conditions (ElseIf, Case) are still evaluated at each execution, in line
// order.
#include "engine/script_engine.h"

// Reads the condition after If and requires Then. When a statement follows Then on the same line,
// it runs only if the condition holds and no block is opened. A bare Then hands over to the block
// form.
int ScriptEngine::ExecuteIf(const TokenView& tokens, Pos pos, int& nextLine) {
  bool condition = false;
  ++pos;
  if (EvaluateCondition(tokens, pos, condition) != 0) return 1;
  if (!tokens[pos].Is(Keyword::kThen))
    return ReportError(kMessageIfWithoutThen, tokens[pos].m_column);
  ++pos;
  if (!tokens[pos].IsEnd()) return condition ? ExecuteLine(tokens, pos, nextLine) : 0;
  return ExecuteIfBlock(condition, nextLine);
}

// Walks the block's markers in line order. `taken` stays true once a branch is chosen. A kError
// marker is still reported after that, because its check comes before the skip. Example: If at 10
// false, ElseIf at 12 true, Else at 14, EndIf at 16 gives nextLine 13, and the Else is passed
// over.
int ScriptEngine::ExecuteIfBlock(bool taken, int& nextLine) {
  const int line = m_currentLine;
  const BlockShape* shape = ShapeOf(line, Keyword::kIf);
  if (!shape) return 1;
  // 0 means no branch has been chosen yet.
  int continueAt = taken ? line + 1 : 0;
  for (const auto& mark : shape->m_marks) {
    // Points the current line at the marker, so a message raised by its condition or its error
    // names that line.
    m_currentLine = mark.m_line;
    if (mark.m_kind == BlockShape::MarkKind::kError)
      return ReportError(mark.m_message, mark.m_column);
    // Once a branch is chosen, later ElseIf conditions are not evaluated.
    if (taken) continue;
    if (mark.m_kind == BlockShape::MarkKind::kElse) {
      taken = true;
      continueAt = mark.m_line + 1;
      continue;
    }
    TokensPtr list = TokensOf(mark.m_line);
    if (!list) return 1;
    TokenView tokens = list->View();
    // Position 1 is just past the ElseIf keyword.
    Pos pos = 1;
    if (EvaluateCondition(tokens, pos, taken) != 0) return 1;
    if (!tokens[pos].Is(Keyword::kThen))
      return ReportError(kMessageIfWithoutThen, tokens[pos].m_column);
    if (taken) continueAt = mark.m_line + 1;
  }
  m_currentLine = line;
  // With no branch chosen, execution lands on the closer line itself, so the EndIf runs and pops
  // the record pushed below.
  if (!taken) continueAt = shape->m_closing;
  nextLine = continueAt;
  // Pushed whichever branch runs. A later Else or ElseIf reached from inside the branch jumps here
  // through SkipToEndIf, and the EndIf then pops it.
  m_ifStack.push_back(shape->m_closing);
  return 0;
}

// Reached when the chosen branch runs into its next Else or ElseIf. It jumps to the innermost open
// If's closer, and that EndIf then pops the record.
int ScriptEngine::SkipToEndIf(int& nextLine) {
  if (m_ifStack.empty()) return ReportError(kMessageElseWithoutIf, kNoColumn);
  nextLine = m_ifStack.back();
  return 0;
}

// An EndIf without an open If does nothing: robots jump into If blocks with GOTO.
int ScriptEngine::ExecuteEndIf(const TokenView& tokens, Pos pos) {
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  CloseIf();
  return 0;
}

// An empty stack is tolerated here, unlike CloseSelect.
void ScriptEngine::CloseIf() {
  if (!m_ifStack.empty()) m_ifStack.pop_back();
}

// The condition must be the last thing on the line.
int ScriptEngine::ExecuteWhile(const TokenView& tokens, Pos pos, int& nextLine) {
  const int line = m_currentLine;
  bool condition = false;
  ++pos;
  if (EvaluateCondition(tokens, pos, condition) != 0 || ExpectEnd(tokens, pos) != 0) return 1;
  return EnterWhile(line, condition, nextLine);
}

// A Wend jumps back to the While line. The top record is reused when it is marked repeating, has
// the same opening line and has the same m_depth, so each pass does not push another record. The
// missing-Wend check comes before the condition is looked at, so it is reported even on a false
// first pass.
int ScriptEngine::EnterWhile(int line, bool condition, int& nextLine) {
  const BlockShape* shape = ShapeOf(line, Keyword::kWhile);
  if (!shape) return 1;
  m_currentLine = line;
  if (shape->m_closing == 0) return ReportError(kMessageWhileWithoutWend, kNoColumn);
  BlockRecord* repeating = m_loopStack.empty() ? nullptr : &m_loopStack.back();
  if (repeating &&
      !(repeating->m_repeating && repeating->m_opening == line && repeating->m_level == m_depth)) {
    repeating = nullptr;
  }
  // A false condition drops the reused record and continues after the Wend. On a first pass
  // nothing was pushed.
  if (!condition) {
    if (repeating) m_loopStack.pop_back();
    nextLine = shape->m_closing + 1;
    return 0;
  }
  if (repeating) {
    // Re-arms the record and refreshes the If and Select depths to the stacks as they are now.
    repeating->m_repeating = false;
    repeating->m_ifDepth = m_ifStack.size();
    repeating->m_selectDepth = m_selectStack.size();
  } else {
    PushLoop(BlockRecord(), BlockKind::kWhile, line, shape->m_closing);
  }
  nextLine = line + 1;
  return 0;
}

// Saves the If and Select stack sizes and the current m_depth. The loop exits use these to cut
// blocks opened inside the loop and to match only loops of this level.
void ScriptEngine::PushLoop(BlockRecord record, BlockKind kind, int opening, int closing) {
  record.m_kind = kind;
  record.m_opening = opening;
  record.m_closing = closing;
  record.m_ifDepth = m_ifStack.size();
  record.m_selectDepth = m_selectStack.size();
  record.m_level = m_depth;
  m_loopStack.push_back(std::move(record));
}

// Returns nullptr unless the top record has this kind and the current m_depth, so a loop from
// another level is never matched.
const ScriptEngine::BlockRecord* ScriptEngine::LoopTop(BlockKind kind) const {
  if (m_loopStack.empty()) return nullptr;
  const BlockRecord& top = m_loopStack.back();
  return top.m_kind == kind && top.m_level == m_depth ? &top : nullptr;
}

int ScriptEngine::ExecuteWend(const TokenView& tokens, Pos pos, int& nextLine) {
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  return LeaveWend(nextLine);
}

// Sends control back to the While line so its condition is evaluated again.
int ScriptEngine::LeaveWend(int& nextLine) {
  const BlockRecord* top = LoopTop(BlockKind::kWhile);
  if (!top) return ReportError(kMessageWendWithoutWhile, kNoColumn);
  nextLine = top->m_opening;
  // A While that opens its line runs next for certain, and takes the record back; one after
  // an If's Then may not run at all.
  if (m_blockMap.IsOpener(top->m_opening, Keyword::kWhile)) {
    m_loopStack.back().m_repeating = true;
  } else {
    m_loopStack.pop_back();
  }
  return 0;
}

// Do has no condition; only the Until at the closer decides whether to repeat.
int ScriptEngine::ExecuteDo(const TokenView& tokens, Pos pos, int& nextLine) {
  const int line = m_currentLine;
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  const BlockShape* shape = ShapeOf(line, Keyword::kDo);
  if (!shape) return 1;
  m_currentLine = line;
  if (shape->m_closing == 0) return ReportError(kMessageDoWithoutUntil, kNoColumn);
  PushLoop(BlockRecord(), BlockKind::kDo, line, shape->m_closing);
  nextLine = line + 1;
  return 0;
}

int ScriptEngine::ExecuteUntil(const TokenView& tokens, Pos pos, int& nextLine) {
  bool condition = false;
  ++pos;
  if (EvaluateCondition(tokens, pos, condition) != 0 || ExpectEnd(tokens, pos) != 0) return 1;
  return LeaveUntil(condition, nextLine);
}

// A true condition ends the loop and leaves nextLine as the caller set it. A false one resumes at
// the line after Do, so the Do line is not run again and the record is kept.
int ScriptEngine::LeaveUntil(bool condition, int& nextLine) {
  const BlockRecord* top = LoopTop(BlockKind::kDo);
  if (!top) return ReportError(kMessageUntilWithoutDo, kNoColumn);
  if (condition)
    m_loopStack.pop_back();
  else
    nextLine = top->m_opening + 1;
  return 0;
}

// A step of 0 or more counts upward and goes on while counter <= end; a negative step goes on
// while counter >= end. Example: step -1, end 1: counter 3 passes, counter 0 fails.
bool ScriptEngine::ForTestValues(const Variant& counter, const Variant& step, const Variant& end) {
  const Variant zero;
  bool upward = VariantGreater(step, zero) || VariantEqual(step, zero);
  if (upward) return VariantLess(counter, end) || VariantEqual(counter, end);
  return VariantGreater(counter, end) || VariantEqual(counter, end);
}

// An undeclared counter is created unless declarations are required. Step defaults to 1.
int ScriptEngine::ExecuteFor(const TokenView& tokens, Pos pos, int& nextLine) {
  const int line = m_currentLine;
  const Token& name = tokens[++pos];
  if (!name.Is(TokenKind::kVariable)) return ReportError(kMessageBadFor, name.m_column);
  VariantPtr counter = m_variables.Find(name.m_key);
  if (!counter) {
    if (m_options.m_mustDeclareVars) return ReportError(kMessageUndeclaredVariable, name.m_column);
    counter = m_variables.Assign(name.m_key, Variant());
  }
  if (!tokens[++pos].Is(TokenKind::kEqual))
    return ReportError(kMessageBadFor, tokens[pos].m_column);
  ++pos;
  Variant start;
  BlockRecord record;
  if (EvaluateExpression(tokens, pos, start) != 0) return 1;
  *counter = std::move(start);
  if (!tokens[pos].Is(Keyword::kTo)) return ReportError(kMessageBadFor, tokens[pos].m_column);
  ++pos;
  if (EvaluateExpression(tokens, pos, record.m_forEnd) != 0) return 1;
  record.m_forStep.SetInt(1);
  if (tokens[pos].Is(Keyword::kStep) && EvaluateExpression(tokens, ++pos, record.m_forStep) != 0)
    return 1;
  if (ExpectEnd(tokens, pos) != 0) return 1;
  // Next finds the counter again by this symbol, not by its name's token.
  record.m_forSymbol = m_variables.Symbol(name.m_key);
  return EnterFor(line, *counter, std::move(record), nextLine);
}

// The test runs before the first pass. For i = 5 To 1 with step 1 jumps past the Next without
// pushing a record.
int ScriptEngine::EnterFor(int line, const Variant& counter, BlockRecord record, int& nextLine) {
  const BlockShape* shape = ShapeOf(line, Keyword::kFor);
  if (!shape) return 1;
  m_currentLine = line;
  if (shape->m_closing == 0) return ReportError(kMessageForWithoutNext, kNoColumn);
  if (!ForTest(counter, record)) {
    nextLine = shape->m_closing + 1;
    return 0;
  }
  PushLoop(std::move(record), BlockKind::kFor, line, shape->m_closing);
  nextLine = line + 1;
  return 0;
}

int ScriptEngine::ExecuteNext(const TokenView& tokens, Pos pos, int& nextLine) {
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  return StepFor(nextLine);
}

// Adds the step and tests again. Example: i = 1 To 3: after the pass with i = 3, Next makes 4, the
// test fails and the record is popped.
int ScriptEngine::StepFor(int& nextLine) {
  if (!LoopTop(BlockKind::kFor)) return ReportError(kMessageNextWithoutFor, kNoColumn);
  BlockRecord& record = m_loopStack.back();
  Variant* counter = m_variables.FindSymbol(record.m_forSymbol, record.m_forFrameSlot);
  // The counter can no longer be found by its symbol, so the loop is dropped before the message.
  if (!counter) {
    m_loopStack.pop_back();
    return ReportError(kMessageUndeclaredVariable, kNoColumn);
  }
  counter->Add(record.m_forStep);
  if (ForTest(*counter, record)) {
    // Resumes after the For line, so start and end are not evaluated again.
    nextLine = record.m_opening + 1;
  } else {
    m_loopStack.pop_back();
  }
  return 0;
}

// Chooses the first Case whose condition holds, or a Case Else. After that, later Case conditions
// are skipped, but error markers are still reported.
int ScriptEngine::ExecuteSelect(const TokenView& tokens, Pos pos, int& nextLine) {
  const int line = m_currentLine;
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  const BlockShape* shape = ShapeOf(line, Keyword::kSelect);
  if (!shape) return 1;
  int continueAt = 0;
  for (const auto& mark : shape->m_marks) {
    m_currentLine = mark.m_line;
    if (mark.m_kind == BlockShape::MarkKind::kError)
      return ReportError(mark.m_message, mark.m_column);
    if (continueAt != 0) continue;
    TokensPtr list = TokensOf(mark.m_line);
    if (!list) return 1;
    TokenView caseTokens = list->View();
    Pos at = 1;
    bool chosen = caseTokens[at].Is(Keyword::kElse);
    if (chosen)
      ++at;
    else if (EvaluateCondition(caseTokens, at, chosen) != 0)
      return 1;
    if (ExpectEnd(caseTokens, at) != 0) return 1;
    if (chosen) continueAt = mark.m_line + 1;
  }
  m_currentLine = line;
  m_selectStack.push_back(shape->m_closing);
  // With nothing chosen, the EndSelect line itself runs and pops the record pushed just above.
  nextLine = continueAt != 0 ? continueAt : shape->m_closing;
  return 0;
}

// A Case reached from inside the chosen body jumps to the closer.
int ScriptEngine::SkipToEndSelect(int& nextLine) {
  if (m_selectStack.empty()) return ReportError(kMessageCaseWithoutSelect, kNoColumn);
  nextLine = m_selectStack.back();
  return 0;
}

int ScriptEngine::ExecuteEndSelect(const TokenView& tokens, Pos pos) {
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  return CloseSelect();
}

int ScriptEngine::CloseSelect() {
  if (m_selectStack.empty()) return ReportError(kMessageEndSelectWithoutSelect, kNoColumn);
  m_selectStack.pop_back();
  return 0;
}

// Pops `count` loops of this level, default 1. Each pop sets nextLine past that loop's closer, so
// the outermost one popped wins. Example: ExitLoop 2 in a While inside a For continues after the
// For's Next.
int ScriptEngine::ExecuteExitLoop(const TokenView& tokens, Pos pos, int& nextLine) {
  Variant count = Variant::FromInt(1);
  ++pos;
  if (!tokens[pos].IsEnd() && EvaluateExpression(tokens, pos, count) != 0) return 1;
  if (ExpectEnd(tokens, pos) != 0) return 1;
  // A count of 0 or less leaves every loop of this level.
  int remaining = count.AsInt();
  // With a count of 0 or less, the loop stops at the first record from another level or at an
  // empty stack, without a message.
  bool all = remaining <= 0;
  while (all || remaining-- > 0) {
    if (m_loopStack.empty() || m_loopStack.back().m_level != m_depth) {
      return all ? 0 : ReportError(kMessageLoopControlOutsideLoop, kNoColumn);
    }
    const BlockRecord& top = m_loopStack.back();
    // nextLine is read before pop_back, because `top` refers to the popped element.
    nextLine = top.m_closing + 1;
    // Passes the If and Select depths saved when this loop was entered.
    CutBlocks(top.m_ifDepth, m_loopStack.size(), top.m_selectDepth);
    m_loopStack.pop_back();
  }
  return 0;
}

// Keeps the loop record and jumps to the closer line itself, so the Wend, Next or Until runs its
// test or step. The level check comes before ExpectEnd, so its message wins.
int ScriptEngine::ExecuteContinueLoop(const TokenView& tokens, Pos pos, int& nextLine) {
  if (m_loopStack.empty() || m_loopStack.back().m_level != m_depth) {
    return ReportError(kMessageLoopControlOutsideLoop, kNoColumn);
  }
  if (ExpectEnd(tokens, pos + 1) != 0) return 1;
  const BlockRecord& top = m_loopStack.back();
  CutBlocks(top.m_ifDepth, m_loopStack.size(), top.m_selectDepth);
  nextLine = top.m_closing;
  return 0;
}
