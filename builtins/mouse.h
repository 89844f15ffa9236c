// Mouse, pixel and wait built-ins: the mouse in mouse.cpp, the colour tests in pixel.cpp and the
// pauses in wait.cpp. Handlers follow the contract in engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int BlockInput(BuiltinContext& context, const ArgList& args, Variant& result);
int CheckColor(BuiltinContext& context, const ArgList& args, Variant& result);
int Delay(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseClick(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseClickDrag(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseDoubleClick(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseDown(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseGetCursor(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseGetPos(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseMove(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseRelativeMove(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseUp(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseWheel(BuiltinContext& context, const ArgList& args, Variant& result);
int PixelChecksum(BuiltinContext& context, const ArgList& args, Variant& result);
int PixelGetColor(BuiltinContext& context, const ArgList& args, Variant& result);
int PixelSearch(BuiltinContext& context, const ArgList& args, Variant& result);
int Wait(BuiltinContext& context, const ArgList& args, Variant& result);
int WaitLong(BuiltinContext& context, const ArgList& args, Variant& result);

// The offset PixelCoordMode 0 adds to the pixel built-ins' positions: the foreground window's
// top-left corner; (0, 0) in screen mode or without a foreground window.
void PixelOrigin(BuiltinContext& context, int& left, int& top);

// Moves the pointer at once to (x, y) in screen coordinates, whatever MouseCoordMode says.
void JumpPointerTo(BuiltinContext& context, int x, int y);

// The mouse position in the 0 to 65535 space of absolute moves, for a screen `extent` pixels
// wide (or high); computed in 64 bits, and a one-pixel screen does not divide by zero.
int NormalizedCoordinate(int value, int extent);

}  // namespace builtins
