// Finding windows and reading their text, visibility and messages.
#include <vector>

#include "driver.h"

namespace driver {

namespace {

// Names longer than 255 chars are cut short; on failure the name is empty.
std::string ClassOf(HWND window) {
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

// An empty title or class, or a process id of 0, matches any window. The cheaper tests run first,
// and WindowText, which sends messages, runs only when a title is asked for.
bool Matches(HWND window, const WindowQuery& query) {
  return (query.m_processId == 0 || ProcessOf(window) == query.m_processId) &&
         (!query.m_visibleOnly || IsWindowVisible(window)) &&
         (query.m_title.empty() || WindowText(window) == query.m_title) &&
         (query.m_className.empty() || ClassOf(window) == query.m_className);
}

BOOL CALLBACK AddWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  // Returning TRUE keeps the enumeration going over every window.
  return TRUE;
}

std::vector<HWND> TopWindows() {
  std::vector<HWND> windows;
  EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> windows;
  // EnumChildWindows reaches all descendants, not only direct children.
  EnumChildWindows(parent, AddWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace

HWND FindTopWindow(const WindowQuery& query) {
  // Returns the first match in EnumWindows order.
  for (HWND window : TopWindows()) {
    if (Matches(window, query)) return window;
  }
  return nullptr;
}

HWND WaitForWindow(const WindowQuery& query, Milliseconds timeout) {
  HWND found = nullptr;
  // found keeps the last attempt's result, so it is null when the time-out passes.
  WaitUntil([&] { return (found = FindTopWindow(query)) != nullptr; }, timeout);
  return found;
}

HWND FindWindowShowing(DWORD processId, const std::string& text) {
  for (HWND window : TopWindows()) {
    if (ProcessOf(window) != processId) continue;
    for (HWND child : ChildWindows(window)) {
      // The match is on a descendant's text, but the top-level window is returned.
      if (WindowText(child) == text) return window;
    }
  }
  return nullptr;
}

HWND WaitForWindowShowing(DWORD processId, const std::string& text, Milliseconds timeout) {
  HWND found = nullptr;
  WaitUntil([&] { return (found = FindWindowShowing(processId, text)) != nullptr; }, timeout);
  return found;
}

HWND FindChildByClass(HWND parent, const std::string& className) {
  for (HWND child : ChildWindows(parent)) {
    if (ClassOf(child) == className) return child;
  }
  return nullptr;
}

HWND FindDialogHolding(HWND parent, int controlId) {
  for (HWND child : ChildWindows(parent)) {
    // "#32770" is the system dialog class, so this finds the first nested dialog that holds the
    // control.
    if (ClassOf(child) == "#32770" && GetDlgItem(child, controlId) != nullptr) return child;
  }
  return nullptr;
}

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string WindowText(HWND window) {
  // WM_GETTEXT, unlike GetWindowText, also reads controls of other processes.
  DWORD_PTR length = 0;
  // Each message waits at most 2000 ms and gives up on a hung window, which yields an empty
  // string.
  if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return {};
  // One extra char for the terminator that WM_GETTEXT writes.
  std::vector<char> text(length + 1);
  DWORD_PTR copied = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  // copied counts the chars copied, without the terminator.
  return std::string(text.data(), copied);
}

HWND FocusedWindow(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  // The focus is read from the GUI thread that owns the window, so it may lie in another process;
  // null if that thread's state cannot be read.
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus
                                                                            : nullptr;
}

std::string ControlText(HWND dialog, int controlId) {
  return WindowText(GetDlgItem(dialog, controlId));
}

// A minimised window counts as not shown even while it is visible.
bool IsShown(HWND window) { return IsWindowVisible(window) && !IsIconic(window); }

bool WaitForShown(HWND window, bool shown, Milliseconds timeout) {
  // Waits for either state, depending on shown.
  return WaitUntil([&] { return IsShown(window) == shown; }, timeout);
}

std::optional<LRESULT> Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            Milliseconds timeout) {
  DWORD_PTR result = 0;
  // The time-out in milliseconds is cut to UINT for SendMessageTimeoutA; a failure or time-out
  // gives nothing, while any answered result, even 0, is returned.
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL,
                           static_cast<UINT>(timeout.count()), &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageA(window, message, wParam, lParam) != FALSE;
}

bool PressButton(HWND dialog, int buttonId) {
  // lParam carries the button's handle, as a real click's notification does. Since the message is
  // posted, this returns before the dialog acts on it.
  return Post(dialog, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
              reinterpret_cast<LPARAM>(GetDlgItem(dialog, buttonId)));
}

}  // namespace driver
