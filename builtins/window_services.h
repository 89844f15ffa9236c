// WindowSystem: what the window, control and key built-ins need of the window manager: the
// windows and their texts, classes and states, menus, messages to controls, input attachment and
// the few window actions. Owned by the engine's service registry, created on first use; tests put
// a fake window tree in its place. Engine thread only.
//
// Every message the system sends on the engine's behalf is sent with a time limit, so a hung
// program slows a built-in but never stops the engine; "no answer" is an empty optional.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A window handle as a number, so that portable code can carry it; 0 is no window.
using WindowRef = std::uintptr_t;
// A menu handle as a number; 0 is no menu.
using MenuRef = std::uintptr_t;

struct ScreenRect {
  int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
  int Width() const { return m_right - m_left; }
  int Height() const { return m_bottom - m_top; }
};

// Held while the engine thread shares input state with a window's thread; destroying it detaches.
class InputAttachment {
 public:
  virtual ~InputAttachment() = default;
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // Windows in the system's enumeration order: the top-level windows, every window below the
  // desktop, and every descendant of `window` (children before their later siblings).
  virtual std::vector<WindowRef> TopLevelWindows() = 0;
  virtual std::vector<WindowRef> AllWindows() = 0;
  virtual std::vector<WindowRef> Descendants(WindowRef window) = 0;

  // The text the system keeps for the window, cut at `maxChars`.
  virtual std::string WindowText(WindowRef window, size_t maxChars) = 0;
  // The text the window answers to WM_GETTEXT, cut at `maxChars`; empty optional when it does
  // not answer in time.
  virtual std::optional<std::string> MessageText(WindowRef window, size_t maxChars) = 0;
  virtual std::string ClassName(WindowRef window) = 0;
  // False when the window does not answer WM_NULL within 5 s.
  virtual bool Responds(WindowRef window) = 0;

  virtual bool Exists(WindowRef window) = 0;
  virtual bool IsVisible(WindowRef window) = 0;
  virtual bool IsEnabled(WindowRef window) = 0;
  virtual bool IsMinimized(WindowRef window) = 0;
  virtual bool IsMaximized(WindowRef window) = 0;
  virtual WindowRef Foreground() = 0;
  virtual WindowRef Parent(WindowRef window) = 0;
  virtual int DialogId(WindowRef window) = 0;
  // The taskbar window, 0 when the desktop has none.
  virtual WindowRef Taskbar() = 0;

  virtual bool Rect(WindowRef window, ScreenRect& rect) = 0;
  virtual bool ClientSize(WindowRef window, int& width, int& height) = 0;
  virtual bool ScreenToClient(WindowRef window, int& x, int& y) = 0;
  virtual bool ClientToScreen(WindowRef window, int& x, int& y) = 0;

  // Attaches the engine thread's input to the window's thread, unless the window does not
  // answer within 5 s or belongs to the engine thread; never null.
  virtual std::unique_ptr<InputAttachment> AttachInput(WindowRef window) = 0;
  // The focused window; needs input attached to the thread whose focus is asked.
  virtual WindowRef Focus() = 0;
  virtual void SetFocus(WindowRef window) = 0;
  virtual void SetActiveWindow(WindowRef window) = 0;
  // The caret of the window's thread: the window holding it and its position in that window's
  // client coordinates; false when the thread shows no caret.
  virtual bool Caret(WindowRef window, WindowRef& caretWindow, int& x, int& y) = 0;

  virtual void Activate(WindowRef window) = 0;
  virtual bool Move(WindowRef window, int x, int y, int width, int height) = 0;
  virtual void Show(WindowRef window, int showCommand) = 0;
  virtual void Enable(WindowRef window, bool enable) = 0;
  virtual void SetTopmost(WindowRef window, bool topmost) = 0;
  // Sends WM_CLOSE and waits at most `ms`; false when the window did not answer in time.
  virtual bool CloseWithin(WindowRef window, int ms) = 0;
  // Ends the process that owns the window (exit code 0) and waits a moment for it to be gone;
  // false when it cannot be ended, and always for the engine's own process.
  virtual bool TerminateOwner(WindowRef window) = 0;

  // The window's menu bar and the items of a menu by position: the text with its ampersands,
  // the submenu (0 for none) and the command id (-1 for an item that opens a submenu). A count
  // below 0 means the menu cannot be read.
  virtual MenuRef MenuBar(WindowRef window) = 0;
  virtual int MenuItemCount(MenuRef menu) = 0;
  virtual std::string MenuItemText(MenuRef menu, int position) = 0;
  virtual MenuRef SubMenu(MenuRef menu, int position) = 0;
  virtual int MenuItemId(MenuRef menu, int position) = 0;

  // Messages with numbers from builtins/window_messages.h. Send passes plain numbers; SendText
  // passes `text` as the lParam string; ReadText hands the window a buffer of `capacity`
  // characters as lParam (its first word preset to the capacity, as EM_GETLINE wants) and gives
  // the answer, with `text` holding the characters the answer counts.
  virtual std::optional<intptr_t> Send(WindowRef window, unsigned message, uintptr_t wParam,
                                       intptr_t lParam) = 0;
  virtual std::optional<intptr_t> SendText(WindowRef window, unsigned message, uintptr_t wParam,
                                           const std::string& text) = 0;
  virtual std::optional<intptr_t> ReadText(WindowRef window, unsigned message, uintptr_t wParam,
                                           size_t capacity, std::string& text) = 0;
  virtual bool Post(WindowRef window, unsigned message, uintptr_t wParam, intptr_t lParam) = 0;
  // An edit control's selection as character positions; false when it does not answer.
  virtual bool Selection(WindowRef edit, int& start, int& end) = 0;
  // The text of one part (0-based) of a status bar, which may live in another process; empty
  // optional when it cannot be read.
  virtual std::optional<std::string> StatusBarPartText(WindowRef statusBar, int part) = 0;

  static std::unique_ptr<WindowSystem> CreateDefault();
};
