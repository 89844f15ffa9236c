// Image built-ins: IMAGESEARCH, IMAGEEXISTS, IMAGEWAIT and IMAGEMOVE find a picture (a PNG or
// BMP file, or an image the running robot keeps) on the screen; MOUSEMOVETOTARGET takes a recorded
// click to the robot's picture of what it clicked. Handlers follow the contract in
// engine/builtin.h.
#pragma once

#include "engine/builtin.h"

namespace builtins {

int ImageExists(BuiltinContext& context, const ArgList& args, Variant& result);
int ImageMove(BuiltinContext& context, const ArgList& args, Variant& result);
int ImageSearch(BuiltinContext& context, const ArgList& args, Variant& result);
int ImageWait(BuiltinContext& context, const ArgList& args, Variant& result);
int MouseMoveToTarget(BuiltinContext& context, const ArgList& args, Variant& result);

}  // namespace builtins
