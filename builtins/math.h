// Maths and number built-ins.
// Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int Abs(BuiltinContext& context, const ArgList& args, Variant& result);
int Acos(BuiltinContext& context, const ArgList& args, Variant& result);
int Asin(BuiltinContext& context, const ArgList& args, Variant& result);
int Atan(BuiltinContext& context, const ArgList& args, Variant& result);
// BitAnd, BitOr and BitXor take one or more integers and combine them as 32-bit patterns.
int BitAnd(BuiltinContext& context, const ArgList& args, Variant& result);
int BitNot(BuiltinContext& context, const ArgList& args, Variant& result);
int BitOr(BuiltinContext& context, const ArgList& args, Variant& result);
// BitShift shifts right, keeping the sign, for a count of 0 or more, and left for a negative
// count; counts are taken modulo 32.
int BitShift(BuiltinContext& context, const ArgList& args, Variant& result);
int BitXor(BuiltinContext& context, const ArgList& args, Variant& result);
int Cos(BuiltinContext& context, const ArgList& args, Variant& result);
// Dec parses hexadecimal text into an integer and sets error 1 when the text does not parse.
int Dec(BuiltinContext& context, const ArgList& args, Variant& result);
int Exp(BuiltinContext& context, const ArgList& args, Variant& result);
// Hex formats an integer as 1 to 8 upper-case hex digits.
int Hex(BuiltinContext& context, const ArgList& args, Variant& result);
// Int truncates toward zero.
int Int(BuiltinContext& context, const ArgList& args, Variant& result);
int Log(BuiltinContext& context, const ArgList& args, Variant& result);
int Mod(BuiltinContext& context, const ArgList& args, Variant& result);
int Number(BuiltinContext& context, const ArgList& args, Variant& result);
// Random takes no argument, a positive maximum, or a minimum below a maximum.
int Random(BuiltinContext& context, const ArgList& args, Variant& result);
// Round's optional second argument gives the decimals, and may be negative.
int Round(BuiltinContext& context, const ArgList& args, Variant& result);
int Sin(BuiltinContext& context, const ArgList& args, Variant& result);
int Sqrt(BuiltinContext& context, const ArgList& args, Variant& result);
int Tan(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
