// Control built-ins: focus, clicks, texts, position, visibility and the status bar of a control
// found inside a window. CONTROLCOMMAND lives in control_command.cpp.
#include "builtins/control.h"

#include "builtins/input_clock.h"
#include "builtins/window_messages.h"
#include "builtins/window_search.h"
#include "engine/builtin_context.h"
#include "base/text_util.h"

namespace {

using builtins::ControlMatch;
// Passed to the control look-up in place of the script's control argument, so STATUSBARGETTEXT
// needs no control argument of its own.
const char kFirstStatusBar[] = "msctls_statusbar321";

WindowSystem& Windows(BuiltinContext& context) { return context.Services().Get<WindowSystem>(); }

// The first two arguments name the window, as SearchWindow takes them below, and the third names
// the control inside it.
ControlMatch FindNamedControl(BuiltinContext& context, const ArgList& args) {
  return builtins::LookUpControl(context, ArgText(args, 0), ArgText(args, 1), ArgText(args, 2));
}

// Runs `operation` on the control named by the first three arguments with input attached to its
// window's thread; the result is 0 when there is no such control.
template <class Operation>
int OnAttachedControl(BuiltinContext& context, const ArgList& args, Variant& result,
                      Operation operation) {
  ControlMatch match = FindNamedControl(context, args);
  if (match.m_control == 0) {
    result.SetInt(0);
    return 0;
  }
  WindowSystem& windows = Windows(context);
  // The attachment is held until the function returns, so the operation runs while input is
  // attached. On the not-found path nothing is attached.
  std::unique_ptr<InputAttachment> attached = windows.AttachInput(match.m_window);
  operation(windows, match);
  return 0;
}

// A mouse button, given as its down message and the key-state flag sent with it.
struct ClickButton {
  unsigned m_downMessage;
  unsigned m_keyState;
};

ClickButton ButtonNamed(const std::string& name) {
  if (EqualsNoCase(name, "RIGHT")) return {winmsg::kRButtonDown, winmsg::kMkRButton};
  if (EqualsNoCase(name, "MIDDLE")) return {winmsg::kMButtonDown, winmsg::kMkMButton};
  // Any other name, an empty argument included, means the left button.
  return {winmsg::kLButtonDown, winmsg::kMkLButton};
}

}  // namespace

namespace builtins {

void PostClickAtCentre(WindowSystem& windows, WindowRef control, unsigned downMessage,
                       unsigned keyState) {
  ScreenRect rect;
  windows.Rect(control, rect);
  // Packs half the height into the high word and half the width into the low word, as mouse
  // messages expect. A 100 x 24 control gives x 50 and y 12, that is 0x000C0032.
  intptr_t centre =
      static_cast<intptr_t>((static_cast<uint32_t>(rect.Height() / 2) & 0xFFFF) << 16 |
                            (static_cast<uint32_t>(rect.Width() / 2) & 0xFFFF));
  windows.Post(control, downMessage, keyState, centre);
  // Both halves of the click are posted, not sent, so this returns without waiting for the control
  // to handle them.
  windows.Post(control, downMessage + 1, 0, centre);
}

int ControlFocus(BuiltinContext& context, const ArgList& args, Variant& result) {
  return OnAttachedControl(context, args, result,
                           [&result](WindowSystem& windows, const ControlMatch& match) {
                             windows.SetFocus(match.m_control);
                             // The focus is read back while input is still attached, and the
                             // result drops to 0 when the control did not take it.
                             if (windows.Focus() != match.m_control) result.SetInt(0);
                           });
}

int ControlClick(BuiltinContext& context, const ArgList& args, Variant& result) {
  ClickButton button = ButtonNamed(ArgText(args, 3));
  // The click count defaults to 1; a count of 0 or less posts no click.
  int clicks = ArgInt(args, 4, 1);
  InputClock& clock = context.Services().Get<InputClock>();
  int delay = context.Options().m_mouseClickDelay;
  return OnAttachedControl(
      context, args, result, [&](WindowSystem& windows, const ControlMatch& match) {
        // The window is activated once, then each click is followed by the MouseClickDelay
        // option's pause.
        windows.SetActiveWindow(match.m_window);
        for (int i = 0; i < clicks; ++i) {
          PostClickAtCentre(windows, match.m_control, button.m_downMessage, button.m_keyState);
          clock.Delay(delay);
        }
      });
}

int ControlSetText(BuiltinContext& context, const ArgList& args, Variant& result) {
  std::string text = ArgText(args, 3);
  return OnAttachedControl(
      context, args, result, [&](WindowSystem& windows, const ControlMatch& match) {
        // Succeeds only when the control answers 1. No answer becomes 0 through value_or, so a
        // control that does not respond also yields 0.
        if (windows.SendText(match.m_control, winmsg::kSetText, 0, text).value_or(0) != 1)
          result.SetInt(0);
      });
}

int ControlGetText(BuiltinContext& context, const ArgList& args, Variant& result) {
  ControlMatch match = FindNamedControl(context, args);
  std::string text;
  if (match.m_control != 0) {
    WindowSystem& windows = Windows(context);
    std::unique_ptr<InputAttachment> attached = windows.AttachInput(match.m_window);
    text = windows.MessageText(match.m_control, kTextChars).value_or(std::string());
  }
  // An empty text sets error code 1 whether the control was missing, did not answer, or simply
  // holds no text.
  if (text.empty()) context.SetErrorCode(1);
  result.SetString(text);
  return 0;
}

int ControlGetPos(BuiltinContext& context, const ArgList& args, Variant& result) {
  ControlMatch match = FindNamedControl(context, args);
  WindowSystem& windows = Windows(context);
  ScreenRect rect;
  // On failure only the error code is set and the result is left as the caller gave it.
  if (match.m_control == 0 || !windows.Rect(match.m_control, rect)) {
    context.SetErrorCode(1);
    return 0;
  }
  int left = rect.m_left, top = rect.m_top;
  // Only the top-left corner is converted to the window's client coordinates; width and height
  // come from the screen rectangle unchanged.
  windows.ScreenToClient(match.m_window, left, top);
  SetIntArray(result, {left, top, rect.Width(), rect.Height()});
  return 0;
}

int ControlMove(BuiltinContext& context, const ArgList& args, Variant& result) {
  return OnAttachedControl(
      context, args, result, [&](WindowSystem& windows, const ControlMatch& match) {
        ScreenRect rect;
        if (!windows.Rect(match.m_control, rect)) {
          result.SetInt(0);
          return;
        }
        // Width and height default to the control's current size, so leaving them out only moves
        // it.
        windows.Move(match.m_control, ArgInt(args, 3), ArgInt(args, 4),
                     ArgInt(args, 5, rect.Width()), ArgInt(args, 6, rect.Height()));
      });
}

int ControlEnable(BuiltinContext& context, const ArgList& args, Variant& result) {
  return OnAttachedControl(context, args, result,
                           [](WindowSystem& windows, const ControlMatch& match) {
                             windows.Enable(match.m_control, true);
                           });
}

int ControlDisable(BuiltinContext& context, const ArgList& args, Variant& result) {
  return OnAttachedControl(context, args, result,
                           [](WindowSystem& windows, const ControlMatch& match) {
                             windows.Enable(match.m_control, false);
                           });
}

int ControlShow(BuiltinContext& context, const ArgList& args, Variant& result) {
  return OnAttachedControl(context, args, result,
                           [](WindowSystem& windows, const ControlMatch& match) {
                             // Shows the control without activating it, so the active window does
                             // not change.
                             windows.Show(match.m_control, winmsg::kSwShowNoActivate);
                           });
}

int ControlHide(BuiltinContext& context, const ArgList& args, Variant& result) {
  return OnAttachedControl(context, args, result,
                           [](WindowSystem& windows, const ControlMatch& match) {
                             windows.Show(match.m_control, winmsg::kSwHide);
                           });
}

int ControlGetFocus(BuiltinContext& context, const ArgList& args, Variant& result) {
  WindowRef window = SearchWindow(context, ArgText(args, 0), ArgText(args, 1));
  std::string name;
  if (window != 0) {
    WindowSystem& windows = Windows(context);
    std::unique_ptr<InputAttachment> attached = windows.AttachInput(window);
    WindowRef focus = windows.Focus();
    // The focused control is named relative to the found window. When there is no focus the name
    // stays empty and error code 1 is set.
    if (focus != 0) name = ClassInstanceName(windows, window, focus);
  }
  if (name.empty()) {
    context.SetErrorCode(1);
    return 0;
  }
  result.SetString(name);
  return 0;
}

int StatusBarGetText(BuiltinContext& context, const ArgList& args, Variant& result) {
  ControlMatch match = LookUpControl(context, ArgText(args, 0), ArgText(args, 1), kFirstStatusBar);
  // Parts count from 1 for the script, default to 1 and are passed on counting from 0. With 3
  // parts, part 3 reads index 2 and part 4 fails.
  int part = ArgInt(args, 2, 1);
  std::optional<std::string> text;
  if (match.m_control != 0 && part >= 1) {
    WindowSystem& windows = Windows(context);
    // The answer to the parts query is taken as the number of parts; when there is no answer, text
    // stays unset.
    std::optional<intptr_t> parts = windows.Send(match.m_control, winmsg::kSbGetParts, 0, 0);
    if (parts && part <= *parts) text = windows.StatusBarPartText(match.m_control, part - 1);
  }
  if (!text) context.SetErrorCode(1);
  result.SetString(text.value_or(std::string()));
  return 0;
}

}  // namespace builtins
