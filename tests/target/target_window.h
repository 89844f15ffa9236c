// The window that window-target.exe shows and that the window and control built-ins are tested
// against: class "MorvantaWindowTarget" with two edits, a combo box, a list box, a check box, a
// tab control, a status bar of three parts, a hidden static, a static that logs what the window
// was told (menu commands, selection notifications) and a menu bar with a submenu; Title > Rename
// changes its title. With --button it holds instead one push button, kept at a fixed distance from
// the bottom-right corner whenever the window's size changes, and a static that counts the
// button's clicks. One target window per process at a time; it lives on the thread that runs it.
#pragma once

#include <windows.h>

#include <string>

struct TargetOptions {
  std::string m_title = "Window Target";
  UINT m_showAfter = 0;   // ms before the window is created
  UINT m_closeAfter = 0;  // ms after which it closes itself
  UINT m_hangAfter = 0;   // ms after which its thread stops answering
  bool m_ignoreClose = false;
  bool m_button = false;
};

// The --button window's control ids, and the message that moves its button by (wParam, lParam)
// pixels, both signed.
constexpr int kTargetButtonId = 401;
constexpr int kTargetClickCountId = 402;
constexpr UINT kMoveButtonMessage = WM_APP + 1;

TargetOptions ParseTargetOptions(int argc, char** argv);

// Creates the window and runs the calling thread's message loop until the window is destroyed.
int RunTargetWindow(const TargetOptions& options);
