// The expression operators: their codes, the precedence action table the parser follows, and
// how each applies to values. Shared by the token evaluator and the line compiler so that both
// read an expression the same way.
#pragma once

#include <array>

#include "engine/messages.h"
#include "engine/token.h"

namespace operators {

// Operator codes; they index the rows and columns of the action table through kGroupOf.
enum Op {
  kLess,
  kGreater,
  kLessEqual,
  kGreaterEqual,
  kNotEqual,
  kEqual,
  kEqualCase,
  kAnd,
  kOr,
  kConcat,
  kNot,
  kPlus,
  kMinus,
  kMultiply,
  kDivide,
  kPower,
  kNegate,
  kOpen,
  kClose,
  kEnd,
  kOpCount
};

// Shift, reduce, close a parenthesis, accept, or report message 7, 8 or 9 (the digit).
enum Action : char { S = 'S', R = 'R', P = 'P', A = 'A', E7 = '7', E8 = '8', E9 = '9' };
static_assert(E7 - '0' == kMessageMissingRightBracket && E8 - '0' == kMessageMissingOperator &&
                  E9 - '0' == kMessageUnbalancedBrackets,
              "an error action's digit is its message");

// Operators that behave alike share a row and a column of the table.
inline constexpr std::array<int, kOpCount> kGroupOf = {0, 0, 0, 0, 0, 0, 0, 1, 1, 2,
                                                       3, 4, 4, 5, 5, 6, 7, 8, 9, 10};
inline constexpr int kGroups = 11;

// Row: group of the operator on top of the stack; column: group of the incoming operator.
// Columns: cmp, AND/OR, &, NOT, + -, * /, ^, unary -, (, ), end.
inline constexpr Action kActions[kGroups][kGroups] = {
    /* cmp    */ {R, R, S, S, S, S, S, S, S, P, R},
    /* AND OR */ {S, R, S, S, S, S, S, S, S, P, R},
    /* &      */ {R, R, R, S, S, S, S, S, S, P, R},
    /* NOT    */ {R, R, R, S, R, R, R, S, S, P, R},
    /* + -    */ {R, R, R, S, R, S, S, S, S, P, R},
    /* * /    */ {R, R, R, S, R, R, S, S, S, P, R},
    /* ^      */ {R, R, R, S, R, R, R, S, S, P, R},
    /* neg    */ {R, R, R, S, R, R, R, S, S, P, R},
    /* (      */ {S, S, S, S, S, S, S, S, S, P, E7},
    /* )      */ {R, R, R, R, R, R, R, R, E8, P, R},
    /* end    */ {S, S, S, S, S, S, S, S, S, E9, A},
};

inline Action ActionFor(int top, int incoming) {
  return kActions[kGroupOf[top]][kGroupOf[incoming]];
}

inline bool IsOperand(TokenKind kind) {
  return kind == TokenKind::kLiteral || kind == TokenKind::kVariable || kind == TokenKind::kMacro ||
         kind == TokenKind::kFunction || kind == TokenKind::kUserFunction;
}

// The operator code of a token that is not an operand or a minus; kEnd for everything else.
inline int OpOf(const Token& token) {
  switch (token.m_kind) {
    case TokenKind::kLess:
      return kLess;
    case TokenKind::kGreater:
      return kGreater;
    case TokenKind::kLessEqual:
      return kLessEqual;
    case TokenKind::kGreaterEqual:
      return kGreaterEqual;
    case TokenKind::kNotEqual:
      return kNotEqual;
    case TokenKind::kEqual:
      return kEqual;
    case TokenKind::kEqualCase:
      return kEqualCase;
    case TokenKind::kConcat:
      return kConcat;
    case TokenKind::kPlus:
      return kPlus;
    case TokenKind::kMultiply:
      return kMultiply;
    case TokenKind::kDivide:
      return kDivide;
    case TokenKind::kPower:
      return kPower;
    case TokenKind::kLeftParen:
      return kOpen;
    case TokenKind::kRightParen:
      return kClose;
    case TokenKind::kKeyword:
      if (token.Is(Keyword::kAnd)) return kAnd;
      if (token.Is(Keyword::kOr)) return kOr;
      if (token.Is(Keyword::kNot)) return kNot;
      return kEnd;
    default:
      return kEnd;
  }
}

// Two numbers, as ApplyBinary would combine them but without its checks for texts and arrays:
// `result` (which may be where an operand was read) becomes the result. False, leaving `result`
// alone, for an operator that needs those checks.
bool CombineNumbers(int op, double left, double right, Variant& result);
// Applies a binary operator: `left` becomes the result.
void ApplyBinary(int op, Variant& left, const Variant& right);
// Applies NOT or unary minus in place.
void ApplyUnary(int op, Variant& value);

// Where the token reader resumes after skipping the right operand of a short-circuited AND or
// OR that starts at `pos`: the next comma or keyword other than NOT outside parentheses, an
// unmatched ")" or the end. `unbalanced` is set when parentheses were left open.
size_t SkipOperand(const TokenView& tokens, size_t pos, bool& unbalanced);

// Counts one level of nesting for as long as it lives.
struct NestingGuard {
  int& m_depth;
  explicit NestingGuard(int& depth) : m_depth(depth) { ++m_depth; }
  ~NestingGuard() { --m_depth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// Expressions nest (arguments, subscripts, calls) at most this deep within one function level.
inline constexpr int kMaxEvalDepth = 2048;

}  // namespace operators
