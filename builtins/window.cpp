// Window built-ins: existence and activity, the window waits, actions on the window found, its
// texts, position and state, the caret and menu commands.
#include "builtins/window.h"

#include "builtins/condition_wait.h"
#include "builtins/input_clock.h"
#include "builtins/window_messages.h"
#include "builtins/window_search.h"
#include "engine/script_engine.h"

namespace {

using builtins::kTextChars;

constexpr int kCloseAnswerMs = 500;
constexpr int kCloseGoneMs = 500;
constexpr int kMinimizeAllCommand = 419;
constexpr int kMinimizeAllUndoCommand = 416;
constexpr size_t kFirstMenuItemArg = 2;

WindowSystem& Windows(ScriptEngine& engine) { return engine.Services().Get<WindowSystem>(); }

WindowRef FindNamed(ScriptEngine& engine, const ArgList& args) {
  return builtins::SearchWindow(engine, ArgText(args, 0), ArgText(args, 1));
}

bool IsActive(ScriptEngine& engine, const std::string& title, const std::string& text) {
  WindowRef window = builtins::SearchWindow(engine, title, text);
  return window != 0 && window == Windows(engine).Foreground();
}

// The pause that lets a changed window settle before the next statement acts on it.
void PauseAfterChange(ScriptEngine& engine) {
  engine.Services().Get<InputClock>().Delay(engine.Options().m_winWaitDelay);
}

// Acts on the window named by the first two arguments and pauses; nothing when none matches.
template <class Action>
int ChangeWindow(ScriptEngine& engine, const ArgList& args, Action action) {
  WindowRef window = FindNamed(engine, args);
  if (window == 0) return 0;
  action(Windows(engine), window);
  PauseAfterChange(engine);
  return 0;
}

// The result becomes the text `read` gives for the window named by the first two arguments. A
// missing window sets the error value and keeps the result (1 for WINGETTITLE and WINGETTEXT, so
// the error value is what tells it from a window whose text is "1").
template <class Read>
int ReadWindow(ScriptEngine& engine, const ArgList& args, Variant& result, Read read) {
  WindowRef window = FindNamed(engine, args);
  if (window == 0) {
    engine.SetErrorCode(1);
    return 0;
  }
  result.SetString(read(Windows(engine), window));
  return 0;
}

int WaitForWindow(ScriptEngine& engine, const ArgList& args, ExecutionState state,
                  Variant& result) {
  std::string title = ArgText(args, 0), text = ArgText(args, 1);
  auto holds = [&engine, title, text, state] {
    bool met = false;
    switch (state) {
      case ExecutionState::kWaitWindowExists:
        met = builtins::SearchWindow(engine, title, text) != 0;
        break;
      case ExecutionState::kWaitWindowClose:
        met = builtins::SearchWindow(engine, title, text) == 0;
        break;
      case ExecutionState::kWaitWindowActive:
        met = IsActive(engine, title, text);
        break;
      default:
        met = !IsActive(engine, title, text);
        break;
    }
    return met ? WaitPoll::kDone : WaitPoll::kPending;
  };
  return builtins::WaitForCondition(engine, state, ArgDouble(args, 2), holds, result);
}

// A window that answered WM_CLOSE may still be on its way out (a dialog ends after its loop);
// it is given a moment before its program is ended.
bool GoneWithin(ScriptEngine& engine, WindowSystem& windows, WindowRef window, int ms) {
  uint32_t start = engine.Host().TickMs();
  while (windows.Exists(window)) {
    if (engine.Host().TickMs() - start >= static_cast<uint32_t>(ms)) return false;
    engine.Host().SleepMs(10);
  }
  return true;
}

// The text of the visible children (all with WinDetectHiddenText), one per line. A hung window
// is not asked child by child.
std::string ChildTexts(ScriptEngine& engine, WindowSystem& windows, WindowRef window) {
  std::string texts;
  if (!windows.Responds(window)) return texts;
  bool hiddenToo = engine.Options().m_winDetectHiddenText != 0;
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

int TaskbarCommand(ScriptEngine& engine, int command) {
  WindowSystem& windows = Windows(engine);
  if (WindowRef taskbar = windows.Taskbar())
    windows.Post(taskbar, winmsg::kCommand, static_cast<uintptr_t>(command), 0);
  PauseAfterChange(engine);
  return 0;
}

}  // namespace

namespace builtins {

int WinExists(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetInt(FindNamed(engine, args) != 0 ? 1 : 0);
  return 0;
}

int WinActive(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetInt(IsActive(engine, ArgText(args, 0), ArgText(args, 1)) ? 1 : 0);
  return 0;
}

int WinActivate(ScriptEngine& engine, const ArgList& args, Variant&) {
  return ChangeWindow(engine, args,
                      [](WindowSystem& windows, WindowRef window) { windows.Activate(window); });
}

int WinClose(ScriptEngine& engine, const ArgList& args, Variant&) {
  return ChangeWindow(engine, args, [](WindowSystem& windows, WindowRef window) {
    windows.Post(window, winmsg::kClose, 0, 0);
  });
}

// A window that neither answers WM_CLOSE in time nor goes away after answering (it ignores the
// request) has its program ended.
int WinKill(ScriptEngine& engine, const ArgList& args, Variant&) {
  return ChangeWindow(engine, args, [&engine](WindowSystem& windows, WindowRef window) {
    if (!windows.CloseWithin(window, kCloseAnswerMs) ||
        !GoneWithin(engine, windows, window, kCloseGoneMs)) {
      windows.TerminateOwner(window);
    }
  });
}

int WinMove(ScriptEngine& engine, const ArgList& args, Variant&) {
  return ChangeWindow(engine, args, [&args](WindowSystem& windows, WindowRef window) {
    ScreenRect rect;
    windows.Rect(window, rect);
    windows.Move(window, ArgInt(args, 2), ArgInt(args, 3), ArgInt(args, 4, rect.Width()),
                 ArgInt(args, 5, rect.Height()));
  });
}

int WinSetState(ScriptEngine& engine, const ArgList& args, Variant&) {
  return ChangeWindow(engine, args, [&args](WindowSystem& windows, WindowRef window) {
    windows.Show(window, ArgInt(args, 2));
  });
}

int WinSetTitle(ScriptEngine& engine, const ArgList& args, Variant&) {
  WindowRef window = FindNamed(engine, args);
  if (window != 0) Windows(engine).SendText(window, winmsg::kSetText, 0, ArgText(args, 2));
  return 0;
}

int WinSetOnTop(ScriptEngine& engine, const ArgList& args, Variant&) {
  WindowRef window = FindNamed(engine, args);
  if (window != 0) Windows(engine).SetTopmost(window, ArgInt(args, 2) == 1);
  return 0;
}

int WinGetTitle(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return ReadWindow(engine, args, result, [](WindowSystem& windows, WindowRef window) {
    return windows.WindowText(window, kTextChars);
  });
}

int WinGetText(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return ReadWindow(engine, args, result, [&engine](WindowSystem& windows, WindowRef window) {
    return ChildTexts(engine, windows, window);
  });
}

int WinGetPos(ScriptEngine& engine, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(engine, args);
  ScreenRect rect;
  if (window == 0 || !Windows(engine).Rect(window, rect)) {
    engine.SetErrorCode(1);
    return 0;
  }
  SetIntArray(result, {rect.m_left, rect.m_top, rect.Width(), rect.Height()});
  return 0;
}

int WinGetClientSize(ScriptEngine& engine, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(engine, args);
  int width = 0, height = 0;
  if (window == 0 || !Windows(engine).ClientSize(window, width, height)) {
    engine.SetErrorCode(1);
    return 0;
  }
  SetIntArray(result, {width, height});
  return 0;
}

int WinGetClassList(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return ReadWindow(engine, args, result, ClassList);
}

int WinGetHandle(ScriptEngine& engine, const ArgList& args, Variant& result) {
  result.SetString("");
  return ReadWindow(engine, args, result,
                    [](WindowSystem&, WindowRef window) { return FormatHandle(window); });
}

int WinGetState(ScriptEngine& engine, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(engine, args);
  if (window == 0) {
    engine.SetErrorCode(1);
    result.SetInt(0);
    return 0;
  }
  WindowSystem& windows = Windows(engine);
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
int WinGetCaretPos(ScriptEngine& engine, const ArgList&, Variant& result) {
  WindowSystem& windows = Windows(engine);
  WindowRef foreground = windows.Foreground();
  WindowRef caretWindow = 0;
  int x = 0, y = 0;
  if (foreground == 0 || !windows.Caret(foreground, caretWindow, x, y)) {
    engine.SetErrorCode(1);
    return 0;
  }
  if (engine.Options().m_caretCoordMode != 0) windows.ClientToScreen(caretWindow, x, y);
  SetIntArray(result, {x, y});
  return 0;
}

int WinMenuSelectItem(ScriptEngine& engine, const ArgList& args, Variant& result) {
  WindowRef window = FindNamed(engine, args);
  WindowSystem& windows = Windows(engine);
  int command = window != 0 ? MenuCommand(windows, window, args) : -1;
  if (command == -1) {
    result.SetInt(0);
    return 0;
  }
  std::unique_ptr<InputAttachment> attached = windows.AttachInput(window);
  windows.Post(window, winmsg::kCommand, static_cast<uintptr_t>(static_cast<unsigned>(command)), 0);
  return 0;
}

int WinMinimizeAll(ScriptEngine& engine, const ArgList&, Variant&) {
  return TaskbarCommand(engine, kMinimizeAllCommand);
}

int WinMinimizeAllUndo(ScriptEngine& engine, const ArgList&, Variant&) {
  return TaskbarCommand(engine, kMinimizeAllUndoCommand);
}

// With flags 2 a window that does not come in time ends the run with an error naming it, so that
// a robot's "Wait for window" line is a failed step.
int WinWait(ScriptEngine& engine, const ArgList& args, Variant& result) {
  constexpr int kStopRun = 2;
  const int status = WaitForWindow(engine, args, ExecutionState::kWaitWindowExists, result);
  if (status != 0 || engine.ErrorReported() || result.AsInt() != 0 ||
      (ArgInt(args, 3) & kStopRun) == 0)
    return status;
  return engine.ReportErrorWithText(kMessageWindowWaitTimedOut,
                                    "Window: \"" + ArgText(args, 0) + "\"");
}

int WinWaitActive(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return WaitForWindow(engine, args, ExecutionState::kWaitWindowActive, result);
}

int WinWaitClose(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return WaitForWindow(engine, args, ExecutionState::kWaitWindowClose, result);
}

int WinWaitNotActive(ScriptEngine& engine, const ArgList& args, Variant& result) {
  return WaitForWindow(engine, args, ExecutionState::kWaitWindowNotActive, result);
}

}  // namespace builtins
