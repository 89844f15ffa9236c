// String and type-test built-ins.
// Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int Asc(BuiltinContext& context, const ArgList& args, Variant& result);
int Chr(BuiltinContext& context, const ArgList& args, Variant& result);
int IsArray(BuiltinContext& context, const ArgList& args, Variant& result);
int IsFloat(BuiltinContext& context, const ArgList& args, Variant& result);
int IsInt(BuiltinContext& context, const ArgList& args, Variant& result);
int IsNumber(BuiltinContext& context, const ArgList& args, Variant& result);
int IsString(BuiltinContext& context, const ArgList& args, Variant& result);
int String(BuiltinContext& context, const ArgList& args, Variant& result);
int StringAddCr(BuiltinContext& context, const ArgList& args, Variant& result);
int StringFormat(BuiltinContext& context, const ArgList& args, Variant& result);
int StringInStr(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsAlnum(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsAlpha(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsAscii(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsDigit(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsFloat(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsInt(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsLower(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsSpace(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsUpper(BuiltinContext& context, const ArgList& args, Variant& result);
int StringIsXDigit(BuiltinContext& context, const ArgList& args, Variant& result);
int StringLeft(BuiltinContext& context, const ArgList& args, Variant& result);
int StringLen(BuiltinContext& context, const ArgList& args, Variant& result);
int StringLower(BuiltinContext& context, const ArgList& args, Variant& result);
int StringMid(BuiltinContext& context, const ArgList& args, Variant& result);
int StringReplace(BuiltinContext& context, const ArgList& args, Variant& result);
int StringRight(BuiltinContext& context, const ArgList& args, Variant& result);
int StringSplit(BuiltinContext& context, const ArgList& args, Variant& result);
int StringStripCr(BuiltinContext& context, const ArgList& args, Variant& result);
int StringStripWs(BuiltinContext& context, const ArgList& args, Variant& result);
int StringTrimLeft(BuiltinContext& context, const ArgList& args, Variant& result);
int StringTrimRight(BuiltinContext& context, const ArgList& args, Variant& result);
int StringUpper(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
