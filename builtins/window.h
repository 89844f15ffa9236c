// Window matching and window built-ins.
// Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

// WinActivate, WinClose, WinKill, WinMove and WinSetState act on the first window that
// SearchWindow finds for the first two arguments and then pause for the engine's WinWaitDelay.
// When no window matches they do nothing, not even the pause.
int WinActivate(BuiltinContext& context, const ArgList& args, Variant& result);
int WinActive(BuiltinContext& context, const ArgList& args, Variant& result);
int WinClose(BuiltinContext& context, const ArgList& args, Variant& result);
int WinExists(BuiltinContext& context, const ArgList& args, Variant& result);
// Sets the error value when there is no foreground window or it has no caret. With a non-zero
// caret coordinate mode, the caret's own window converts the position to screen coordinates.
int WinGetCaretPos(BuiltinContext& context, const ArgList& args, Variant& result);
int WinGetClassList(BuiltinContext& context, const ArgList& args, Variant& result);
int WinGetClientSize(BuiltinContext& context, const ArgList& args, Variant& result);
int WinGetHandle(BuiltinContext& context, const ArgList& args, Variant& result);
int WinGetPos(BuiltinContext& context, const ArgList& args, Variant& result);
// The state starts at 1 and adds 2 for visible, 4 for enabled, 8 for foreground, 16 for minimized
// and 32 for maximized. For example, a visible, enabled, active window gives 1+2+4+8 = 15. A
// missing window gives 0 and sets the error value.
int WinGetState(BuiltinContext& context, const ArgList& args, Variant& result);
int WinGetText(BuiltinContext& context, const ArgList& args, Variant& result);
int WinGetTitle(BuiltinContext& context, const ArgList& args, Variant& result);
int WinKill(BuiltinContext& context, const ArgList& args, Variant& result);
// The result is 0 when the menu path names no command; otherwise the command is posted.
int WinMenuSelectItem(BuiltinContext& context, const ArgList& args, Variant& result);
int WinMinimizeAll(BuiltinContext& context, const ArgList& args, Variant& result);
int WinMinimizeAllUndo(BuiltinContext& context, const ArgList& args, Variant& result);
int WinMove(BuiltinContext& context, const ArgList& args, Variant& result);
int WinSetOnTop(BuiltinContext& context, const ArgList& args, Variant& result);
int WinSetState(BuiltinContext& context, const ArgList& args, Variant& result);
int WinSetTitle(BuiltinContext& context, const ArgList& args, Variant& result);
int WinWait(BuiltinContext& context, const ArgList& args, Variant& result);
int WinWaitActive(BuiltinContext& context, const ArgList& args, Variant& result);
int WinWaitClose(BuiltinContext& context, const ArgList& args, Variant& result);
int WinWaitNotActive(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
