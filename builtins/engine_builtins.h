// Built-ins of the engine itself: calls by name, variables, errors, options, Adlib, script hotkeys
// and the window title. Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int AdlibDisable(BuiltinContext& context, const ArgList& args, Variant& result);
int AdlibEnable(BuiltinContext& context, const ArgList& args, Variant& result);
int Break(BuiltinContext& context, const ArgList& args, Variant& result);
int Call(BuiltinContext& context, const ArgList& args, Variant& result);
int Eval(BuiltinContext& context, const ArgList& args, Variant& result);
int HotkeySet(BuiltinContext& context, const ArgList& args, Variant& result);
int IsDeclared(BuiltinContext& context, const ArgList& args, Variant& result);
int SetError(BuiltinContext& context, const ArgList& args, Variant& result);
int TarvelSetOption(BuiltinContext& context, const ArgList& args, Variant& result);
int TarvelWinGetTitle(BuiltinContext& context, const ArgList& args, Variant& result);
int TarvelWinSetTitle(BuiltinContext& context, const ArgList& args, Variant& result);
int UBound(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
