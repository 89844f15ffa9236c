// Maths, number conversion, bit and random built-ins. Every input, NaN, infinities and huge
// numbers included, gives a defined result.
#include "builtins/math.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/builtin_context.h"

namespace builtins {

namespace {

// Negative zero is shown as 0: "-0" is never what a script wants to print.
int SetNumber(Variant& result, double value) {
  // A comparison with zero is true for both +0 and -0, so either becomes +0. NaN compares unequal
  // to everything and passes through unchanged.
  result.SetDouble(value == 0 ? 0.0 : value);
  return 0;
}

// Reads argument 0 as a double and applies `function` to it. The result goes through SetNumber, so
// Int(-0.5), whose trunc is -0, shows as 0. The handlers' captureless lambdas convert to the plain
// function pointer this takes.
int Unary(const ArgList& args, Variant& result, double (*function)(double)) {
  return SetNumber(result, function(ArgDouble(args, 0)));
}

// Needs at least one argument, since args[0] is read unchecked. Works left to right in unsigned
// 32-bit arithmetic, and the final cast shows the bits as a signed int. BitAnd(12, 10) gives 8;
// one argument gives its own bits back.
int Fold(const ArgList& args, Variant& result, uint32_t (*combine)(uint32_t, uint32_t)) {
  uint32_t value = static_cast<uint32_t>(args[0].AsInt());
  for (size_t i = 1; i < args.Size(); ++i)
    value = combine(value, static_cast<uint32_t>(args[i].AsInt()));
  result.SetInt(static_cast<int>(value));
  return 0;
}

// NaN and the infinities come back as they are. Rounding is half away from zero, as std::round
// does: x = 1.25 with decimals 1 scales to 12.5, rounds to 13 and gives 1.3.
double RoundToDecimals(double x, int decimals) {
  if (!std::isfinite(x)) return x;
  if (decimals >= 0) {
    double factor = std::pow(10.0, decimals);
    double scaled = x * factor;
    // Past the double's precision there is nothing left to round.
    return std::isfinite(scaled) ? std::round(scaled) / factor : x;
  }
  // Negative decimals round to tens, hundreds and so on: 1234 with -2 gives factor 100,
  // round(12.34) = 12 and so 1200. A factor that overflows, as with -400, gives 0.0 for any finite
  // x.
  double factor = std::pow(10.0, -static_cast<double>(decimals));
  return std::isfinite(factor) ? std::round(x / factor) * factor : 0.0;
}

// The generator's next value in [0, 1).
double NextRandom(BuiltinContext& context) {
  // Keeps the low 32 bits of the generator's value and multiplies by 2^-32. The largest value,
  // 4294967295, maps just below 1, so 1 itself is never returned.
  return static_cast<double>(static_cast<uint32_t>(context.Random()())) * (1.0 / 4294967296.0);
}

// Sets the script error code and leaves `result` as it was; returns 0 like the handlers.
int RandomError(BuiltinContext& context, int code) {
  context.SetErrorCode(code);
  return 0;
}

}  // namespace

int Abs(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::fabs(x); });
}
int Acos(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::acos(x); });
}
int Asin(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::asin(x); });
}
int Atan(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::atan(x); });
}
int Cos(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::cos(x); });
}
int Exp(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::exp(x); });
}
int Int(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::trunc(x); });
}
int Log(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::log(x); });
}
// Bypasses SetNumber, so a negative zero is not folded to 0 here.
int Number(BuiltinContext&, const ArgList& args, Variant& result) {
  result.SetDouble(ArgDouble(args, 0));
  return 0;
}
int Sin(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::sin(x); });
}
int Sqrt(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::sqrt(x); });
}
int Tan(BuiltinContext&, const ArgList& args, Variant& result) {
  return Unary(args, result, [](double x) { return std::tan(x); });
}

// std::fmod gives the sign of the dividend: Mod(-7, 3) is -1. A divisor of 0 gives NaN.
int Mod(BuiltinContext&, const ArgList& args, Variant& result) {
  return SetNumber(result, std::fmod(ArgDouble(args, 0), ArgDouble(args, 1)));
}

// Decimals default to 0, which rounds to a whole number.
int Round(BuiltinContext&, const ArgList& args, Variant& result) {
  return SetNumber(result, RoundToDecimals(ArgDouble(args, 0), ArgInt(args, 1, 0)));
}

int BitAnd(BuiltinContext&, const ArgList& args, Variant& result) {
  return Fold(args, result, [](uint32_t a, uint32_t b) { return a & b; });
}
int BitOr(BuiltinContext&, const ArgList& args, Variant& result) {
  return Fold(args, result, [](uint32_t a, uint32_t b) { return a | b; });
}
int BitXor(BuiltinContext&, const ArgList& args, Variant& result) {
  return Fold(args, result, [](uint32_t a, uint32_t b) { return a ^ b; });
}

// Flips all 32 bits: BitNot(0) is -1.
int BitNot(BuiltinContext&, const ArgList& args, Variant& result) {
  result.SetInt(static_cast<int>(~static_cast<uint32_t>(args[0].AsInt())));
  return 0;
}

// Right shifts keep the sign; left shifts work on the bit pattern so no shift is undefined.
int BitShift(BuiltinContext&, const ArgList& args, Variant& result) {
  // The count is reduced modulo 32 in both directions, so 33 shifts right by 1 and -32 does not
  // shift. For a negative count, value 1 with count -3 gives 8. The count is widened to 64 bits
  // before it is negated.
  int value = args[0].AsInt();
  int64_t count = args[1].AsInt();
  if (count >= 0) {
    result.SetInt(value >> (count % 32));
  } else {
    result.SetInt(static_cast<int>(static_cast<uint32_t>(value) << (-count % 32)));
  }
  return 0;
}

// The result is whatever `value` holds after HexToInt, starting from 0. A failed parse also sets
// error 1.
int Dec(BuiltinContext& context, const ArgList& args, Variant& result) {
  int value = 0;
  if (!HexToInt(args[0].AsString(), value)) context.SetErrorCode(1);
  result.SetInt(value);
  return 0;
}

// A length outside 1 to 8 gives "" and error 1. Otherwise all 8 upper-case digits are formatted
// and the last `length` are kept. Hex(0x1234, 2) gives "34" with error 1, because 0x1234 >> 8 is
// nonzero. A value of -1 gives "FFFFFFFF".
int Hex(BuiltinContext& context, const ArgList& args, Variant& result) {
  int length = args[1].AsInt();
  if (length < 1 || length > 8) {
    result.SetString("");
    context.SetErrorCode(1);
    return 0;
  }
  auto value = static_cast<uint32_t>(args[0].AsInt());
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value));
  if (length < 8 && value >> (4 * length) != 0) context.SetErrorCode(1);
  result.SetString(digits + (8 - length));
  return 0;
}

// No argument gives [0, 1). One number gives [0, max), and a NaN max fails !(max > 0). Two or more
// give [min, max), and an array argument is refused. Error 1 marks a wrong argument type and 2 an
// empty range; on error `result` is left untouched.
int Random(BuiltinContext& context, const ArgList& args, Variant& result) {
  if (args.Size() == 0) return SetNumber(result, NextRandom(context));
  if (args.Size() == 1) {
    if (!args[0].IsNumber()) return RandomError(context, 1);
    double max = args[0].AsDouble();
    if (!(max > 0)) return RandomError(context, 2);
    return SetNumber(result, NextRandom(context) * max);
  }
  if (args[0].IsArray() || args[1].IsArray()) return RandomError(context, 1);
  double min = args[0].AsDouble(), max = args[1].AsDouble();
  if (!(min < max)) return RandomError(context, 2);
  return SetNumber(result, min + NextRandom(context) * (max - min));
}

}  // namespace builtins
