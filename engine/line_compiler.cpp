// LineCompiler: reads a line's tokens once, with the same precedence table and the same stops as
// the token reader, into a CompiledLine.
#include "engine/compiled_line.h"

#include "engine/operators.h"
#include "engine/variable_table.h"

using namespace operators;

namespace {

using Pos = size_t;

// Deeper nesting is left to the token reader, which reports it.
constexpr int kMaxCompileDepth = 200;

// Only kConstant operands are folded by Reduce; every other kind becomes a node.
bool IsConstant(const CompiledExpr& e) { return e.m_kind == CompiledExpr::Kind::kConstant; }

// The operand stack and the operators still open, with where each AND or OR must close for its
// short-circuit to skip exactly its right operand.
struct Builder {
  // Operator codes from the operators namespace, with kEnd pushed first by Expression.
  std::vector<int> m_ops;
  std::vector<Pos> m_skipEnds;  // parallel to m_ops; only AND and OR use theirs
  // Operands so far, folded to constants where possible.
  std::vector<CompiledExpr> m_values;

  // Applies the operator on top while the incoming token sits at `at`; false where the token
  // reader would report.
  bool Reduce(Pos at) {
    // The operator is popped before the operand count is checked, so after a false return the
    // stacks are fit only for abandoning the expression.
    int op = m_ops.back();
    Pos skipEnd = m_skipEnds.back();
    m_ops.pop_back();
    m_skipEnds.pop_back();
    bool unary = op == kNot || op == kNegate;
    if (m_values.size() < (unary ? 1u : 2u)) return false;
    if (unary) {
      CompiledExpr& operand = m_values.back();
      if (IsConstant(operand)) {
        ApplyUnary(op, operand.m_value);
        return true;
      }
      CompiledExpr node;
      node.m_kind = CompiledExpr::Kind::kUnary;
      node.m_op = op;
      node.m_children.push_back(std::move(operand));
      operand = std::move(node);
      return true;
    }
    bool logical = op == kAnd || op == kOr;
    // An AND or OR may close only at the exact token SkipOperand found when it was pushed; closing
    // anywhere else would give a skip different from the token reader's, so the line stays
    // uncompiled.
    if (logical && at != skipEnd) return false;
    CompiledExpr right = std::move(m_values.back());
    m_values.pop_back();
    CompiledExpr& left = m_values.back();
    // A decided constant left side folds at once: for AND a false left gives 0, for OR a true left
    // gives 1, whatever the right operand. E.g. 0 AND $x folds to 0; 1 AND $x folds only when $x
    // is constant too.
    if (IsConstant(left) && logical && (op == kAnd) != left.m_value.IsTrue()) {
      left.m_value.SetInt(op == kAnd ? 0 : 1);
      return true;
    }
    // Both sides constant: the result replaces the left operand now, so 2 * 3 + 1 compiles to the
    // constant 7.
    if (IsConstant(left) && IsConstant(right)) {
      ApplyBinary(op, left.m_value, right.m_value);
      return true;
    }
    CompiledExpr node;
    // AND and OR get their own node kinds so the right child can be skipped.
    node.m_kind = op == kAnd  ? CompiledExpr::Kind::kAnd
                  : op == kOr ? CompiledExpr::Kind::kOr
                              : CompiledExpr::Kind::kBinary;
    node.m_op = op;
    node.m_children.push_back(std::move(left));
    node.m_children.push_back(std::move(right));
    left = std::move(node);
    return true;
  }
};

}  // namespace

CompiledLine LineCompiler::Compile(const TokenView& tokens) const {
  CompiledLine line;
  // Any failure throws away the partial result and marks the whole line kTokens, leaving it to the
  // token reader.
  if (!Statement(tokens, 0, line)) {
    line = CompiledLine();
    line.m_kind = CompiledLine::Kind::kTokens;
  }
  return line;
}

bool LineCompiler::Statement(const TokenView& tokens, Pos pos, CompiledLine& line) const {
  // m_pos records the token where the statement starts; a statement after Then gets the position
  // of its first token.
  line.m_pos = pos;
  const Token& first = tokens[pos];
  switch (first.m_kind) {
    case TokenKind::kEndOfLine:
      line.m_kind = CompiledLine::Kind::kEmpty;
      return true;
    case TokenKind::kVariable:
      return Assignment(tokens, pos, line);
    case TokenKind::kFunction:
    case TokenKind::kUserFunction:
      line.m_kind = CompiledLine::Kind::kCall;
      // A call statement must be a single call with nothing after it; "Foo() + 1" fails and the
      // line falls back to tokens.
      return Operand(tokens, pos, line.m_value) && tokens[pos].IsEnd();
    case TokenKind::kKeyword:
      return Keyword(tokens, pos, line);
    default:
      return false;
  }
}

// "$s = $s & x" with x a literal or a plain variable appends in place (see IsAppendToItself).
bool LineCompiler::Assignment(const TokenView& tokens, Pos pos, CompiledLine& line) const {
  const Token& name = tokens[pos];
  if (!Variable(tokens, pos, line.m_target) || !tokens[pos].Is(TokenKind::kEqual)) return false;
  ++pos;
  // pos now sits on the first token after "="; the append pattern $s = $s & x needs $s at pos, &
  // at pos+1, x at pos+2 and the end at pos+3.
  const Token& operand = tokens[pos + 2];
  bool simple = operand.Is(TokenKind::kLiteral) ||
                (operand.Is(TokenKind::kVariable) && !tokens[pos + 3].Is(TokenKind::kLeftBracket));
  // Names compare by upper-cased m_key, so "$S = $s & 'x'" appends too; a subscripted operand like
  // $t[1] or a longer right side such as $s & 'x' & 'y' compiles as a plain assignment.
  if (simple && tokens[pos].Is(TokenKind::kVariable) && tokens[pos].m_key == name.m_key &&
      tokens[pos + 1].Is(TokenKind::kConcat) && tokens[pos + 3].IsEnd()) {
    line.m_kind = CompiledLine::Kind::kAppend;
    // Skips "$s &" so m_value holds only the appended operand.
    pos += 2;
    return Operand(tokens, pos, line.m_value);
  }
  line.m_kind = CompiledLine::Kind::kAssign;
  return Expression(tokens, pos, line.m_value) && tokens[pos].IsEnd();
}

bool LineCompiler::Keyword(const TokenView& tokens, Pos pos, CompiledLine& line) const {
  using K = ::Keyword;
  const Token& word = tokens[pos];
  ++pos;
  if (word.Is(K::kIf)) {
    line.m_kind = CompiledLine::Kind::kIf;
    if (!Expression(tokens, pos, line.m_value) || !tokens[pos].Is(K::kThen)) return false;
    ++pos;
    // An If with nothing after Then is a block If; otherwise the rest of the line is compiled as
    // its single statement.
    if (tokens[pos].IsEnd()) return true;
    line.m_then = std::make_unique<CompiledLine>();
    // A trailing statement that fails to compile only resets m_then to a default line keeping its
    // position; the If itself stays compiled.
    if (!Statement(tokens, pos, *line.m_then)) {
      *line.m_then = CompiledLine();
      line.m_then->m_pos = pos;
    }
    return true;
  }
  if (word.Is(K::kWhile) || word.Is(K::kUntil)) {
    line.m_kind = word.Is(K::kWhile) ? CompiledLine::Kind::kWhile : CompiledLine::Kind::kUntil;
    return Expression(tokens, pos, line.m_value) && tokens[pos].IsEnd();
  }
  // Else, ElseIf and Case read nothing after their word when reached by falling into them.
  if (word.Is(K::kElse) || word.Is(K::kElseIf) || word.Is(K::kCase)) {
    line.m_kind = word.Is(K::kCase) ? CompiledLine::Kind::kCase : CompiledLine::Kind::kElse;
    return true;
  }
  // Closers compile only when nothing follows the word; "Next $i" or "Wend x" reaches the kTokens
  // fallback at the end.
  if (tokens[pos].IsEnd()) {
    struct Closer {
      K m_word;
      CompiledLine::Kind m_kind;
    };
    static constexpr Closer kClosers[] = {
        {K::kNext, CompiledLine::Kind::kNext},
        {K::kEndIf, CompiledLine::Kind::kEndIf},
        {K::kWend, CompiledLine::Kind::kWend},
        {K::kEndSelect, CompiledLine::Kind::kEndSelect},
    };
    for (const Closer& closer : kClosers) {
      if (!word.Is(closer.m_word)) continue;
      line.m_kind = closer.m_kind;
      return true;
    }
  }
  if (word.Is(K::kReturn)) {
    line.m_kind = CompiledLine::Kind::kReturn;
    // m_hasValue tells whether an expression follows Return.
    line.m_hasValue = !tokens[pos].IsEnd();
    return (!line.m_hasValue || Expression(tokens, pos, line.m_value)) && tokens[pos].IsEnd();
  }
  if (word.Is(K::kFor)) {
    line.m_kind = CompiledLine::Kind::kFor;
    const Token& name = tokens[pos];
    // The loop variable must be plain: "For $a[1] = ..." has "[" where "=" is expected, so the
    // line stays uncompiled.
    if (!name.Is(TokenKind::kVariable) || !tokens[pos + 1].Is(TokenKind::kEqual)) return false;
    line.m_target.m_kind = CompiledExpr::Kind::kVariable;
    line.m_target.m_column = name.m_column;
    // Built like a plain variable in Variable, but without reading subscripts.
    line.m_target.m_symbol = m_variables.Symbol(name.m_key);
    line.m_target.m_token = &name;
    pos += 2;
    if (!Expression(tokens, pos, line.m_value) || !tokens[pos].Is(K::kTo)) return false;
    ++pos;
    if (!Expression(tokens, pos, line.m_end)) return false;
    // m_hasValue is reused here to mark an explicit Step; without one m_step stays default.
    line.m_hasValue = tokens[pos].Is(K::kStep);
    // ++pos steps past Step before its expression is read.
    if (line.m_hasValue && !Expression(tokens, ++pos, line.m_step)) return false;
    return tokens[pos].IsEnd();
  }
  // Every other keyword, such as Dim, Func, Do or ExitLoop, is left to the token reader, with
  // m_pos back on the keyword itself.
  line.m_kind = CompiledLine::Kind::kTokens;
  line.m_pos = pos - 1;
  return true;
}

// Mirrors ScriptEngine::EvaluateExpression step by step, building nodes instead of values.
bool LineCompiler::Expression(const TokenView& tokens, Pos& pos, CompiledExpr& out) const {
  // m_depth counts nested Expression calls through subscripts and call arguments, bounded by the
  // guard's scope; past kMaxCompileDepth the line is given up.
  NestingGuard guard(m_depth);
  if (m_depth > kMaxCompileDepth) return false;
  Builder stacks;
  // kEnd at the bottom: the terminating token, also mapped to kEnd, meets it and the loop ends
  // through the branch that returns the single value.
  stacks.m_ops.push_back(kEnd);
  stacks.m_skipEnds.push_back(0);
  bool afterOperand = false;
  while (true) {
    const Token& token = tokens[pos];
    if (IsOperand(token.m_kind)) {
      CompiledExpr value;
      if (!Operand(tokens, pos, value)) return false;
      stacks.m_values.push_back(std::move(value));
      afterOperand = true;
      continue;
    }
    // Minus is negation when no operand precedes it: in "2 - -1" the first is kMinus, the second
    // kNegate.
    int op = token.Is(TokenKind::kMinus) ? (afterOperand ? kMinus : kNegate) : OpOf(token);
    // at is where the incoming operator stands, which Reduce compares with the skip ends of AND
    // and OR.
    const Pos at = pos;
    // A token mapped to kEnd is not consumed, so the caller finds the token that stopped the
    // expression, such as Then, To, a comma or a closing bracket, at pos.
    if (op != kEnd) ++pos;
    while (true) {
      Action action = ActionFor(stacks.m_ops.back(), op);
      // The top operator is applied and the same incoming one compared again with the new top.
      if (action == R) {
        if (!stacks.Reduce(at)) return false;
        continue;
      }
      if (action == S) {
        bool unbalanced = false;
        // The skip end is measured from the token after the AND or OR.
        Pos skipEnd = op == kAnd || op == kOr ? SkipOperand(tokens, pos, unbalanced) : 0;
        if (unbalanced) return false;
        stacks.m_ops.push_back(op);
        stacks.m_skipEnds.push_back(skipEnd);
        afterOperand = false;
        break;
      }
      if (action == P) {
        // A closing parenthesis reduces back to its matching open; meeting kEnd first means an
        // unmatched ")".
        while (stacks.m_ops.back() != kOpen) {
          if (stacks.m_ops.back() == kEnd || !stacks.Reduce(at)) return false;
        }
        stacks.m_ops.pop_back();
        stacks.m_skipEnds.pop_back();
        afterOperand = true;
        break;
      }
      if (action == A) {
        // Exactly one value must remain; "1 2" leaves two and fails.
        if (stacks.m_values.size() != 1) return false;
        out = std::move(stacks.m_values.back());
        return true;
      }
      // Any other action makes the line fail to compile.
      return false;
    }
  }
}

bool LineCompiler::Operand(const TokenView& tokens, Pos& pos, CompiledExpr& out) const {
  const Token& token = tokens[pos];
  switch (token.m_kind) {
    case TokenKind::kLiteral:
      out.m_kind = CompiledExpr::Kind::kConstant;
      // The literal's value is copied into the node, so the constant no longer depends on the
      // token.
      out.m_value = token.m_value;
      ++pos;
      return true;
    case TokenKind::kVariable:
      return Variable(tokens, pos, out);
    case TokenKind::kMacro:
      out.m_kind = CompiledExpr::Kind::kMacro;
      // Macros are not resolved here; the node keeps a pointer to the token, valid while the slot
      // holds its TokenList.
      out.m_token = &token;
      ++pos;
      return true;
    case TokenKind::kFunction:
      return BuiltinCall(tokens, pos, out);
    case TokenKind::kUserFunction:
      return UserCall(tokens, pos, out);
    default:
      return false;
  }
}

bool LineCompiler::Variable(const TokenView& tokens, Pos& pos, CompiledExpr& out) const {
  const Token& name = tokens[pos];
  out.m_kind = CompiledExpr::Kind::kVariable;
  out.m_column = name.m_column;
  // The name becomes a symbol through m_variables now, by its upper-cased key, so $X and $x meet.
  out.m_symbol = m_variables.Symbol(name.m_key);
  // m_token points into the token list, which the LineSlot keeps alive through m_tokens.
  out.m_token = &name;
  ++pos;
  if (!tokens[pos].Is(TokenKind::kLeftBracket)) return true;
  out.m_kind = CompiledExpr::Kind::kElement;
  out.m_bracketColumn = tokens[pos].m_column;
  return Subscripts(tokens, pos, out);
}

bool LineCompiler::Subscripts(const TokenView& tokens, Pos& pos, CompiledExpr& out) const {
  // Each bracket pair adds one child: $a[1][$i] gets two, with m_columns holding the column of
  // each subscript's first token.
  while (tokens[pos].Is(TokenKind::kLeftBracket)) {
    ++pos;
    out.m_columns.push_back(tokens[pos].m_column);
    out.m_children.emplace_back();
    if (!Expression(tokens, pos, out.m_children.back()) ||
        !tokens[pos].Is(TokenKind::kRightBracket))
      return false;
    ++pos;
  }
  return true;
}

namespace {

// The arguments between the word at `pos` and its matching ")", as ScriptEngine::SliceArguments
// cuts them; false where it would report.
bool SliceArguments(const TokenView& tokens, Pos& pos, Token& argsEnd, TokenView& args) {
  // depth starts at 0 and the "(" at pos+1 raises it to 1; the matching ")" brings it back to 0.
  // E.g. "F(1, (2))" closes at the final parenthesis; reaching the line's end first fails.
  if (!tokens[pos + 1].Is(TokenKind::kLeftParen)) return false;
  int depth = 0;
  for (Pos close = pos + 1;; ++close) {
    const Token& token = tokens[close];
    if (token.IsEnd()) return false;
    if (token.Is(TokenKind::kLeftParen)) ++depth;
    if (token.Is(TokenKind::kRightParen) && --depth == 0) {
      // The slice ends in argsEnd, which carries the function word's column, so the argument
      // view's end token sits at the call's position.
      argsEnd.m_column = tokens[pos].m_column;
      args = tokens.Slice(pos + 2, close - pos - 2, argsEnd);
      pos = close + 1;
      return true;
    }
  }
}

}  // namespace

bool LineCompiler::BuiltinCall(const TokenView& tokens, Pos& pos, CompiledExpr& out) const {
  const Token& word = tokens[pos];
  out.m_kind = CompiledExpr::Kind::kBuiltin;
  out.m_column = word.m_column;
  // m_builtin points into the built-in table, which outlives the cache.
  out.m_builtin = &m_builtins.At(word.m_index);
  Token argsEnd;
  TokenView args = tokens;
  if (!SliceArguments(tokens, pos, argsEnd, args)) return false;
  // Arguments are compiled one by one, split at top-level commas; their number is not checked
  // against the built-in here.
  for (Pos at = 0; !args[at].IsEnd();) {
    out.m_children.emplace_back();
    if (!Expression(args, at, out.m_children.back())) return false;
    if (args[at].Is(TokenKind::kComma))
      ++at;
    else if (!args[at].IsEnd())
      return false;
  }
  return true;
}

bool LineCompiler::UserCall(const TokenView& tokens, Pos& pos, CompiledExpr& out) const {
  const Token& word = tokens[pos];
  // Looked up by the upper-cased name kept in m_text; a function not in the table leaves the line
  // uncompiled.
  auto found = m_functions.find(word.m_text);
  if (found == m_functions.end()) return false;
  out.m_kind = CompiledExpr::Kind::kUserCall;
  out.m_column = word.m_column;
  out.m_function = &found->second;
  Token argsEnd;
  TokenView args = tokens;
  if (!SliceArguments(tokens, pos, argsEnd, args)) return false;
  Pos at = 0;
  // Arguments are matched to parameters in order: too few fail at the end check inside the loop,
  // too many at the final check.
  for (const FunctionParam& param : found->second.m_params) {
    if (args[at].IsEnd()) return false;
    out.m_children.emplace_back();
    // A ByRef parameter takes a variable reference instead of an expression.
    bool read = param.m_byRef ? Reference(args, at, out.m_children.back())
                              : Expression(args, at, out.m_children.back());
    if (!read) return false;
    if (args[at].Is(TokenKind::kComma))
      ++at;
    else if (!args[at].IsEnd())
      return false;
  }
  return args[at].IsEnd();
}

// A ByRef argument: a variable, with subscripts when it names an element.
bool LineCompiler::Reference(const TokenView& args, Pos& at, CompiledExpr& out) const {
  if (!args[at].Is(TokenKind::kVariable)) return false;
  // The reference must be the whole argument, so "$a + 1" passed ByRef fails.
  return Variable(args, at, out) && (args[at].Is(TokenKind::kComma) || args[at].IsEnd());
}
