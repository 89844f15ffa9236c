// How each binary operator applies to two values.
#include "engine/operators.h"

namespace operators {

// Comparisons store 0 or 1 as an int and arithmetic stores a double. Both operands are already
// doubles when result is written, so result may be the variant they came from. Other codes
// (kEqualCase, kAnd, kOr, kConcat, kPower and the rest) reach default and return false with result
// untouched.
bool CombineNumbers(int op, double left, double right, Variant& result) {
  switch (op) {
    case kLess:
      result.SetInt(left < right);
      return true;
    case kGreater:
      result.SetInt(left > right);
      return true;
    case kLessEqual:
      result.SetInt(left < right || left == right);
      return true;
    case kGreaterEqual:
      result.SetInt(left > right || left == right);
      return true;
    case kNotEqual:
      result.SetInt(left != right);
      return true;
    case kEqual:
      result.SetInt(left == right);
      return true;
    case kPlus:
      result.SetDouble(left + right);
      return true;
    case kMinus:
      result.SetDouble(left - right);
      return true;
    case kMultiply:
      result.SetDouble(left * right);
      return true;
    case kDivide:
      result.SetDouble(left / right);
      return true;
    default:
      return false;
  }
}

// The number path runs only when both operands are numbers and CombineNumbers knows the operator.
// A number pair under kPower or kConcat still falls through to the switch and the Variant methods.
void ApplyBinary(int op, Variant& left, const Variant& right) {
  if (left.IsNumber() && right.IsNumber() &&
      CombineNumbers(op, left.AsDouble(), right.AsDouble(), left))
    return;
  switch (op) {
    case kLess:
      left.SetInt(VariantLess(left, right));
      break;
    case kGreater:
      left.SetInt(VariantGreater(left, right));
      break;
    case kLessEqual:
      // Both comparisons read left before SetInt overwrites it.
      left.SetInt(VariantLess(left, right) || VariantEqual(left, right));
      break;
    case kGreaterEqual:
      left.SetInt(VariantGreater(left, right) || VariantEqual(left, right));
      break;
    case kNotEqual:
      left.SetInt(!VariantEqual(left, right));
      break;
    case kEqual:
      left.SetInt(VariantEqual(left, right));
      break;
    case kEqualCase:
      left.SetInt(VariantEqualCase(left, right));
      break;
    case kAnd:
      left.SetInt(VariantAnd(left, right));
      break;
    case kOr:
      left.SetInt(VariantOr(left, right));
      break;
    case kConcat:
      left.Concat(right);
      break;
    case kPlus:
      left.Add(right);
      break;
    case kMinus:
      left.Subtract(right);
      break;
    case kMultiply:
      left.Multiply(right);
      break;
    case kDivide:
      left.Divide(right);
      break;
    case kPower:
      left.Power(right);
      break;
    // kNot, kNegate, kOpen, kClose and kEnd leave left unchanged.
    default:
      break;
  }
}

void ApplyUnary(int op, Variant& value) {
  static const Variant kMinusOne = Variant::FromInt(-1);
  // Every code but kNot is taken as negation, done as multiplication by -1.
  if (op == kNot)
    value.Not();
  else
    value.Multiply(kMinusOne);
}

// Skips the right operand of a short-circuited AND or OR without evaluating it.
size_t SkipOperand(const TokenView& tokens, size_t pos, bool& unbalanced) {
  // depth counts the parentheses opened since pos, and separators end the operand only at depth 0.
  // Skipping (b AND c), d passes the AND inside the parentheses and returns the comma's position.
  int depth = 0;
  while (true) {
    const Token& token = tokens[pos];
    if (token.IsEnd()) {
      unbalanced = depth > 0;
      return pos;
    }
    if (token.Is(TokenKind::kLeftParen)) {
      ++depth;
    } else if (token.Is(TokenKind::kRightParen)) {
      if (depth == 0) return pos;
      --depth;
    } else if (depth == 0 && (token.Is(TokenKind::kComma) ||
                              (token.Is(TokenKind::kKeyword) && !token.Is(Keyword::kNot)))) {
      // NOT can start an operand, so it is passed: in x AND NOT y OR z, the skip after AND stops
      // at OR.
      return pos;
    }
    ++pos;
  }
}

}  // namespace operators
