// Feedback and timing built-ins: message box, tooltip, tray tip, splash and progress windows,
// timers, memory statistics. Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int MemGetStats(BuiltinContext& context, const ArgList& args, Variant& result);
int MsgBox(BuiltinContext& context, const ArgList& args, Variant& result);
int ProgressOff(BuiltinContext& context, const ArgList& args, Variant& result);
int ProgressOn(BuiltinContext& context, const ArgList& args, Variant& result);
int ProgressSet(BuiltinContext& context, const ArgList& args, Variant& result);
int SplashImageOn(BuiltinContext& context, const ArgList& args, Variant& result);
int SplashOff(BuiltinContext& context, const ArgList& args, Variant& result);
int SplashTextOn(BuiltinContext& context, const ArgList& args, Variant& result);
int TimerDiff(BuiltinContext& context, const ArgList& args, Variant& result);
int TimerInit(BuiltinContext& context, const ArgList& args, Variant& result);
int ToolTip(BuiltinContext& context, const ArgList& args, Variant& result);
int TrayTip(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
