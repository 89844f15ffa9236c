// Key built-ins: SEND, CONTROLSEND, KEYSEND, KEYDOWN, KEYUP.
// Handlers follow the contract in engine/builtin.h.
#pragma once

#include "builtins/send_keys.h"
#include "engine/builtin.h"

namespace builtins {

int ControlSend(BuiltinContext& context, const ArgList& args, Variant& result);
int KeyDown(BuiltinContext& context, const ArgList& args, Variant& result);
int KeySend(BuiltinContext& context, const ArgList& args, Variant& result);
int KeyUp(BuiltinContext& context, const ArgList& args, Variant& result);
int Send(BuiltinContext& context, const ArgList& args, Variant& result);

// The engine's key sender, set up from its options (created on first use; released at the end
// of every run).
SendKeys& EngineSendKeys(BuiltinContext& context);

}  // namespace builtins
