// Expression evaluation: an operator-precedence parser over a table of actions, with
// short-circuit AND and OR, and the operands (literals, variables, macros, calls).
#include <array>

#include "engine/operators.h"
#include "engine/script_engine.h"

namespace {

using namespace operators;

// Small stacks kept on the C++ stack for the usual short expressions.
template <class T, size_t N>
class SmallStack {
 public:
  // The first N values go into the inline array and any more go into the vector; m_size counts
  // both. With N of 16, the 17th push goes to the vector, and Top then reads the vector's back.
  void Push(T value) {
    if (m_size < N)
      m_inline[m_size] = std::move(value);
    else
      m_overflow.push_back(std::move(value));
    ++m_size;
  }
  T& Top() { return m_size <= N ? m_inline[m_size - 1] : m_overflow.back(); }
  // Only a pop that leaves N or more values shrinks the vector. A popped inline value stays in its
  // cell until a later push overwrites it. Top and Pop need a non-empty stack.
  void Pop() {
    --m_size;
    if (m_size >= N) m_overflow.pop_back();
  }
  size_t Size() const { return m_size; }

 private:
  std::array<T, N> m_inline{};
  std::vector<T> m_overflow;
  size_t m_size = 0;
};

struct EvalStacks {
  SmallStack<int, 16> m_ops;
  SmallStack<Variant, 8> m_values;

  // Applies the operator on top; false when there are too few values.
  bool Reduce() {
    // The operator is popped before the count check, so a failed reduce still uses it up; the
    // caller reports an error anyway.
    int op = m_ops.Top();
    m_ops.Pop();
    // Only kNot and kNegate take one value. A binary operator pops the right value and combines it
    // into the left value in place.
    bool unary = op == kNot || op == kNegate;
    if (m_values.Size() < (unary ? 1u : 2u)) return false;
    if (unary) {
      ApplyUnary(op, m_values.Top());
    } else {
      Variant right = std::move(m_values.Top());
      m_values.Pop();
      ApplyBinary(op, m_values.Top(), right);
    }
    return true;
  }
};

}  // namespace

int ScriptEngine::EvaluateCondition(const TokenView& tokens, Pos& pos, bool& result) {
  Variant value;
  if (EvaluateExpression(tokens, pos, value) != 0) return 1;
  result = value.IsTrue();
  return 0;
}

int ScriptEngine::EvaluateExpression(const TokenView& tokens, Pos& pos, Variant& result) {
  if (m_evalDepth >= m_evalLimit) return RefuseEvaluation();
  NestingGuard guard(m_evalDepth);

  // Every error from this expression is reported at the column of its first token.
  const int column = tokens[pos].m_column;
  EvalStacks stacks;
  // kEnd sits at the bottom as a sentinel, so the token that ends the expression can reduce
  // everything above it and then be accepted.
  stacks.m_ops.Push(kEnd);
  bool afterOperand = false;
  while (true) {
    const Token& token = tokens[pos];
    if (IsOperand(token.m_kind)) {
      Variant value;
      if (EvaluateOperand(tokens, pos, value) != 0) return 1;
      stacks.m_values.Push(std::move(value));
      afterOperand = true;
      continue;
    }
    // A minus after an operand subtracts, and any other minus negates. In - 2 - 3, the first minus
    // is kNegate and the second is kMinus.
    int op = token.Is(TokenKind::kMinus) ? (afterOperand ? kMinus : kNegate) : OpOf(token);
    // The ending token is not consumed, so the caller finds it at pos.
    if (op != kEnd) ++pos;
    while (true) {
      Action action = ActionFor(stacks.m_ops.Top(), op);
      if (action == R) {
        if (!stacks.Reduce()) return ReportError(kMessageExpressionError, column);
        continue;
      }
      if (action == S) {
        stacks.m_ops.Push(op);
        afterOperand = false;
        break;
      }
      if (action == P) {
        while (stacks.m_ops.Top() != kOpen) {
          if (stacks.m_ops.Top() == kEnd) return ReportError(kMessageUnbalancedBrackets, column);
          if (!stacks.Reduce()) return ReportError(kMessageExpressionError, column);
        }
        stacks.m_ops.Pop();
        afterOperand = true;
        break;
      }
      if (action == A) {
        if (stacks.m_values.Size() != 1) return ReportError(kMessageExpressionError, column);
        result = std::move(stacks.m_values.Top());
        return 0;
      }
      // Any other action is a character whose offset from '0' gives the message to report.
      return ReportError(static_cast<Message>(action - '0'), column);
    }
    // After And or Or has been shifted, a left value that already decides the result is replaced
    // by 0 or 1. The right operand's tokens are skipped unevaluated, and the just-shifted operator
    // is popped.
    if ((op == kAnd || op == kOr) && stacks.m_values.Size() > 0) {
      Variant& left = stacks.m_values.Top();
      bool truth = left.IsTrue();
      if (op == kAnd ? !truth : truth) {
        bool unbalanced = false;
        pos = operators::SkipOperand(tokens, pos, unbalanced);
        if (unbalanced) return ReportError(kMessageExpressionError, column);
        left.SetInt(op == kAnd ? 0 : 1);
        stacks.m_ops.Pop();
        afterOperand = true;
      }
    }
  }
}

// Literals and macros take one token; variables and calls move pos past themselves. Any other
// operand kind is taken as a user function call.
int ScriptEngine::EvaluateOperand(const TokenView& tokens, Pos& pos, Variant& value) {
  const Token& token = tokens[pos];
  switch (token.m_kind) {
    case TokenKind::kLiteral:
      value = token.m_value;
      ++pos;
      return 0;
    case TokenKind::kVariable:
      return ReadVariable(tokens, pos, value);
    case TokenKind::kMacro:
      ++pos;
      return ReadMacro(token, value);
    case TokenKind::kFunction:
      return CallBuiltin(tokens, pos, value);
    default:
      return CallUserFunction(tokens, pos, value);
  }
}

int ScriptEngine::ReadMacro(const Token& token, Variant& value) {
  CheckBeforeNextLine();
  // Any result other than a value or an unknown macro fails without a new message.
  switch (m_builtins.ReadMacro(*this, token.m_key, value)) {
    case MacroResult::kValue:
      return 0;
    case MacroResult::kUnknown:
      return ReportError(kMessageUnknownMacro, token.m_column);
    default:
      return 1;
  }
}

// A '(' must follow the name directly. The scan counts parentheses from there, and a line end
// before the matching ')' is an error. For f ( a , ( b ) ) at pos 0, close is 7, args is the five
// tokens a , ( b ) ending in argsEnd, and pos becomes 8.
int ScriptEngine::SliceArguments(const TokenView& tokens, Pos& pos, Token& argsEnd,
                                 TokenView& args) {
  const int column = tokens[pos].m_column;
  if (!tokens[pos + 1].Is(TokenKind::kLeftParen))
    return ReportError(kMessageBadFunctionCall, column);
  int depth = 0;
  for (Pos close = pos + 1;; ++close) {
    const Token& token = tokens[close];
    if (token.IsEnd()) return ReportError(kMessageBadFunctionCall, token.m_column);
    if (token.Is(TokenKind::kLeftParen)) ++depth;
    if (token.Is(TokenKind::kRightParen) && --depth == 0) {
      argsEnd.m_column = column;
      args = tokens.Slice(pos + 2, close - pos - 2, argsEnd);
      pos = close + 1;
      return 0;
    }
  }
}

int ScriptEngine::CallBuiltin(const TokenView& tokens, Pos& pos, Variant& result) {
  const Token& function = tokens[pos];
  const BuiltinEntry& entry = m_builtins.At(function.m_index);
  Token argsEnd;
  TokenView args = tokens;
  if (SliceArguments(tokens, pos, argsEnd, args) != 0) return 1;

  // Each call gets a new list here, unlike the compiled path, which reuses lists by depth. Each
  // argument runs up to a comma or the end of the slice.
  ArgList list;
  for (Pos at = 0; !args[at].IsEnd();) {
    Variant value;
    if (EvaluateExpression(args, at, value) != 0) return 1;
    list.Values().push_back(std::move(value));
    if (args[at].Is(TokenKind::kComma)) ++at;
  }
  return InvokeBuiltin(entry, function.m_column, list, result);
}

// Built-ins start from a result of 1 and a clear @error; a call that ended the run fails.
int ScriptEngine::InvokeBuiltin(const BuiltinEntry& entry, int column, ArgList& args,
                                Variant& result) {
  int count = static_cast<int>(args.Size());
  // The argument count is checked against the entry's bounds before anything runs.
  if (count < entry.m_minArgs || count > entry.m_maxArgs)
    return ReportError(kMessageParameterCount, column);
  result.SetInt(1);
  m_errorCode = 0;
  CheckBeforeNextLine();
  int status = entry.m_handler(*this, args, result);
  // A handler that ended the run fails the call even when it returned 0.
  return status != 0 || m_state == ExecutionState::kEnded ? 1 : 0;
}
