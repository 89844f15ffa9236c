// The window search and the control lookup that the window, control and key built-ins start
// with: a title and a text resolved to one window under the engine's match options, a control
// identifier resolved to one of its descendants, and the engine's current window kept between
// calls. Engine thread only.
#pragma once

#include <string>

#include "builtins/window_services.h"

class BuiltinContext;

namespace builtins {

// Read limits: titles and control texts compared by the search, and whole window texts.
constexpr size_t kTitleChars = 1024;
constexpr size_t kTextChars = 32767;

// The window named by `title` and `text`, which becomes the current window; 0 when none
// matches (the current window is then the last one examined).
WindowRef SearchWindow(BuiltinContext& context, const std::string& title, const std::string& text);

// A control and the window it was found in.
struct ControlMatch {
  WindowRef m_window = 0;
  WindowRef m_control = 0;
};

// The window search, then the control: the window itself for an empty identifier, else the
// descendant named by its class and instance ("Edit2"), else the first whose text equals it.
// m_control is 0 when either is not found.
ControlMatch LookUpControl(BuiltinContext& context, const std::string& title,
                           const std::string& text, const std::string& control);

// The class-and-instance identifier of `control` among the descendants of `window`; empty when
// it is not one of them.
std::string ClassInstanceName(WindowSystem& windows, WindowRef window, WindowRef control);

// A handle as the "%p" form prints it: upper-case hexadecimal digits, two per byte of a pointer.
std::string FormatHandle(WindowRef handle);

}  // namespace builtins
