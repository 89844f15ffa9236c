// Control built-ins: CONTROLCLICK and its sisters, CONTROLCOMMAND, CONTROLGETFOCUS,
// STATUSBARGETTEXT. Handlers follow the contract in engine/builtin.h.
#pragma once

#include "builtins/window_services.h"
#include "engine/builtin.h"

namespace builtins {

int ControlClick(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlCommand(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlDisable(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlEnable(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlFocus(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlGetFocus(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlGetPos(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlGetText(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlHide(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlMove(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlSetText(BuiltinContext& context, const ArgList& args, Variant& result);
int ControlShow(BuiltinContext& context, const ArgList& args, Variant& result);
int StatusBarGetText(BuiltinContext& context, const ArgList& args, Variant& result);

// Posts a button press and release at the centre of `control` (CONTROLCLICK, and the CHECK and
// UNCHECK commands); `downMessage` is a button-down message, whose release is the next number.
void PostClickAtCentre(WindowSystem& windows, WindowRef control, unsigned downMessage,
                       unsigned keyState);

}  // namespace builtins
