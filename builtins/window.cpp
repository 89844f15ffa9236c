// Window built-ins: existence and activity, the window waits, actions on the window found, its
// texts, position and state, the caret and menu commands.
#include "builtins/window.h"

#include "builtins/condition_wait.h"
#include "builtins/input_clock.h"
#include "builtins/window_messages.h"
#include "builtins/window_search.h"
#include "engine/builtin_context.h"

namespace {

using builtins::kTextChars;

constexpr int kCloseAnswerMs = 500;
constexpr int kCloseGoneMs = 500;
constexpr int kMinimizeAllCommand = 419;
constexpr int kMinimizeAllUndoCommand = 416;
constexpr size_t kFirstMenuItemArg = 2;

WindowSystem& Windows(BuiltinContext& context) { return context.Services().Get<WindowSystem>(); }

WindowRef FindNamed(BuiltinContext& context, const ArgList& args) {
  return builtins::SearchWindow(context, ArgText(args, 0), ArgText(args, 1));
}

bool IsActive(BuiltinContext& context, const std::string& title, const std::string& text) {
  WindowRef window = builtins::SearchWindow(context, title, text);
  return window != 0 && window == Windows(context).Foreground();
}

// The pause that lets a changed window settle before the next statement acts on it.
void PauseAfterChange(BuiltinContext& context) {
  context.Services().Get<InputClock>().Delay(context.Options().m_winWaitDelay);
}

// Acts on the window named by the first two arguments and pauses; nothing when none matches.
template <class Action>
int ChangeWindow(BuiltinContext& context, const ArgList& args, Action action) {
  WindowRef window = FindNamed(context, args);
  if (window == 0) return 0;
  action(Windows(context), window);
  PauseAfterChange(context);
  return 0;
}

// The result becomes the text `read` gives for the window named by the first two arguments. A
// missing window sets the error value and keeps the result (1 for WINGETTITLE and WINGETTEXT, so
// the error value is what tells it from a window whose text is "1").
template <class Read>
int ReadWindow(BuiltinContext& context, const ArgList& args, Variant& result, Read read) {
  WindowRef window = FindNamed(context, args);
  if (window == 0) {
    context.SetErrorCode(1);
    return 0;
  }
  result.SetString(read(Windows(context), window));
  return 0;
}

int WaitForWindow(BuiltinContext& context, const ArgList& args, ExecutionState state,
                  Variant& result) {
  std::string title = ArgText(args, 0), text = ArgText(args, 1);
  auto holds = [&context, title, text, state] {
    bool met = false;
    switch (state) {
      case ExecutionState::kWaitWindowExists:
        met = builtins::SearchWindow(context, title, text) != 0;
        break;
      case ExecutionState::kWaitWindowClose:
        met = builtins::SearchWindow(context, title, text) == 0;
        break;
      case ExecutionState::kWaitWindowActive:
        met = IsActive(context, title, text);
        break;
      default:
        met = !IsActive(context, title, text);
        break;
    }
    return met ? WaitPoll::kDone : WaitPoll::kPending;
  };
  return builtins::WaitForCondition(context, state, ArgDouble(args, 2), holds, result);
}

// A window that answered WM_CLOSE may still be on its way out (a dialog ends after its loop);
// it is given a moment before its program is ended.
bool GoneWithin(BuiltinContext& context, WindowSystem& windows, WindowRef window, int ms) {
  uint32_t start = context.Host().TickMs();
  while (windows.Exists(window)) {
    if (context.Host().TickMs() - start >= static_cast<uint32_t>(ms)) return false;
    context.Host().SleepMs(10);
  }
  return true;
}

// The text of the visible children (all with WinDetectHiddenText), one per line. A hung window
// is not asked child by child.
std::string ChildTexts(BuiltinContext& context, WindowSystem& windows, WindowRef window) {
  std::string texts;
  if (!windows.Responds(window)) return texts;
  bool hiddenToo = context.Options().m_winDetectHiddenText != 0;
  for (WindowRef child : windows.Descendants(window)) {
    if (!hiddenToo && !windows.IsVisible(child)) continue;
    std::optional<std::string> text = windows.MessageText(child, kTextChars);
    if (!text || text->empty()) continue;
    texts += *text + "\n";
    if (texts.size() >= kTextChars) break;
  }
  if (texts.size() > kTextChars) texts.resize(kTextChars);
  return texts;
}

std::string ClassList(WindowSystem& windows, WindowRef window) {
  std::string list;
  for (WindowRef child : windows.Descendants(window)) {
    list += windows.ClassName(child) + "\n";
    if (list.size() >= kTextChars) break;
  }
  if (list.size() > kTextChars) list.resize(kTextChars);
  return list;
}

// The menu item whose text (ampersands included) begins with `wanted`; -1 when none does.
int FindMenuItem(WindowSystem& windows, MenuRef menu, const std::string& wanted) {
  int count = windows.MenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    if (windows.MenuItemText(menu, position).compare(0, wanted.size(), wanted) == 0)
      return position;
  }
  return -1;
}

// The command id the item path names; -1 when a step is missing or the last item opens a submenu.
int MenuCommand(WindowSystem& windows, WindowRef window, const ArgList& args) {
  MenuRef menu = windows.MenuBar(window);
  for (size_t i = kFirstMenuItemArg; menu != 0 && i < args.Size(); ++i) {
    int position = FindMenuItem(windows, menu, ArgText(args, i));
    if (position < 0) return -1;
    if (i + 1 == args.Size()) return windows.MenuItemId(menu, position);
    menu = windows.SubMenu(menu, position);
  }
  return -1;
}

int TaskbarCommand(BuiltinContext& context, int command) {
  WindowSystem& windows = Windows(context);
  if (WindowRef taskbar = windows.Taskbar())
    windows.Post(taskbar, winmsg::kCommand, static_cast<uintptr_t>(command), 0);
  PauseAfterChange(context);
  return 0;
}

}  // namespace

namespace builtins {

int WinExists(BuiltinContext& context, const ArgList& args, Variant& result) {
  result.SetInt(FindNamed(context, args) != 0 ? 1 : 0);
  return 0;
}

int WinActive(BuiltinContext& context, const ArgList& args, Variant& result) {
  result.SetInt(IsActive(context, ArgText(args, 0), ArgText(args, 1)) ? 1 : 0);
  return 0;
}

int WinActivate(BuiltinContext& context, const ArgList& args, Variant&) {
  return ChangeWindow(context, args,
                      [](WindowSystem& windows, WindowRef window) { windows.Activate(window); });
}

int WinClose(BuiltinContext& context, const ArgList& args, Variant&) {
  return ChangeWindow(context, args, [](WindowSystem& windows, WindowRef window) {
    windows.Post(window, winmsg::kClose, 0, 0);
  });
}

// A window that neither answers WM_CLOSE in time nor goes away after answering (it ignores the
// request) has its program ended.
int WinKill(BuiltinContext& context, const ArgList& args, Variant&) {
  return ChangeWindow(context, args, [&context](WindowSystem& windows, WindowRef window) {
    if (!windows.CloseWithin(window, kCloseAnswerMs) ||
        !GoneWithin(context, windows, window, kCloseGoneMs)) {
      windows.TerminateOwner(window);
    }
  });
}

int WinMove(BuiltinContext& context, const ArgList& args, Variant&) {
  return ChangeWindow(context, args, [&args](WindowSystem& windows, WindowRef window) {
    ScreenRect rect;
    windows.Rect(window, rect);
    windows.Move(window, ArgInt(args, 2), ArgInt(args, 3), ArgInt(args, 4, rect.Width()),
                 ArgInt(args, 5, rect.Height()));
  });
}

int WinSetState(BuiltinContext& context, const ArgList& args, Variant&) {
  return ChangeWindow(context, args, [&args](WindowSystem& windows, WindowRef window) {
    windows.Show(window, ArgInt(args, 2));
  });
}

int WinSetTitle(BuiltinContext& context, const ArgList& args, Variant&) {
  WindowRef window = FindNamed(context, args);
  if (window != 0) Windows(context).SendText(window, winmsg::kSetText, 0, ArgText(args, 2));
  return 0;
}

int WinSetOnTop(BuiltinContext& context, const ArgList& args, Variant&) {
  WindowRef window = FindNamed(context, args);
  if (window != 0) Windows(context).SetTopmost(window, ArgInt(args, 2) == 1);
  return 0;
}

int WinGetTitle(BuiltinContext& context, const ArgList& args, Variant& result) {
  return ReadWindow(context, args, result, [](WindowSystem& windows, WindowRef window) {
    return windows.WindowText(window, kTextChars);
  });
}

int WinGetText(BuiltinContext& context, const ArgList& args, Variant& result) {
  return ReadWindow(context, args, result, [&context](WindowSystem& windows, WindowRef window) {
    return ChildTexts(context, windows, window);
  });
}

int WinGetPos(BuiltinContext& context, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(context, args);
  ScreenRect rect;
  if (window == 0 || !Windows(context).Rect(window, rect)) {
    context.SetErrorCode(1);
    return 0;
  }
  SetIntArray(result, {rect.m_left, rect.m_top, rect.Width(), rect.Height()});
  return 0;
}

int WinGetClientSize(BuiltinContext& context, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(context, args);
  int width = 0, height = 0;
  if (window == 0 || !Windows(context).ClientSize(window, width, height)) {
    context.SetErrorCode(1);
    return 0;
  }
  SetIntArray(result, {width, height});
  return 0;
}

int WinGetClassList(BuiltinContext& context, const ArgList& args, Variant& result) {
  return ReadWindow(context, args, result, ClassList);
}

int WinGetHandle(BuiltinContext& context, const ArgList& args, Variant& result) {
  result.SetString("");
  return ReadWindow(context, args, result,
                    [](WindowSystem&, WindowRef window) { return FormatHandle(window); });
}

int WinGetState(BuiltinContext& context, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(context, args);
  if (window == 0) {
    context.SetErrorCode(1);
    result.SetInt(0);
    return 0;
  }
  WindowSystem& windows = Windows(context);
  int state = 1;
  if (windows.IsVisible(window)) state += 2;
  if (windows.IsEnabled(window)) state += 4;
  if (windows.Foreground() == window) state += 8;
  if (windows.IsMinimized(window)) state += 16;
  if (windows.IsMaximized(window)) state += 32;
  result.SetInt(state);
  return 0;
}

// The caret's own window converts its position: carets sit in child controls, whose client
// origin is not the foreground window's.
int WinGetCaretPos(BuiltinContext& context, const ArgList&, Variant& result) {
  WindowSystem& windows = Windows(context);
  WindowRef foreground = windows.Foreground();
  WindowRef caretWindow = 0;
  int x = 0, y = 0;
  if (foreground == 0 || !windows.Caret(foreground, caretWindow, x, y)) {
    context.SetErrorCode(1);
    return 0;
  }
  if (context.Options().m_caretCoordMode != 0) windows.ClientToScreen(caretWindow, x, y);
  SetIntArray(result, {x, y});
  return 0;
}

int WinMenuSelectItem(BuiltinContext& context, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(context, args);
  WindowSystem& windows = Windows(context);
  int command = window != 0 ? MenuCommand(windows, window, args) : -1;
  if (command == -1) {
    result.SetInt(0);
    return 0;
  }
  std::unique_ptr<InputAttachment> attached = windows.AttachInput(window);
  windows.Post(window, winmsg::kCommand, static_cast<uintptr_t>(static_cast<unsigned>(command)), 0);
  return 0;
}

int WinMinimizeAll(BuiltinContext& context, const ArgList&, Variant&) {
  return TaskbarCommand(context, kMinimizeAllCommand);
}

int WinMinimizeAllUndo(BuiltinContext& context, const ArgList&, Variant&) {
  return TaskbarCommand(context, kMinimizeAllUndoCommand);
}

// With flags 2 a window that does not come in time ends the run with an error naming it, so that
// a robot's "Wait for window" line is a failed step.
int WinWait(BuiltinContext& context, const ArgList& args, Variant& result) {
  constexpr int kStopRun = 2;
  const int status = WaitForWindow(context, args, ExecutionState::kWaitWindowExists, result);
  if (status != 0 || context.ErrorReported() || result.AsInt() != 0 ||
      (ArgInt(args, 3) & kStopRun) == 0)
    return status;
  return context.ReportErrorWithText(kMessageWindowWaitTimedOut,
                                     "Window: \"" + ArgText(args, 0) + "\"");
}

int WinWaitActive(BuiltinContext& context, const ArgList& args, Variant& result) {
  return WaitForWindow(context, args, ExecutionState::kWaitWindowActive, result);
}

int WinWaitClose(BuiltinContext& context, const ArgList& args, Variant& result) {
  return WaitForWindow(context, args, ExecutionState::kWaitWindowClose, result);
}

int WinWaitNotActive(BuiltinContext& context, const ArgList& args, Variant& result) {
  return WaitForWindow(context, args, ExecutionState::kWaitWindowNotActive, result);
}

}  // namespace builtins
