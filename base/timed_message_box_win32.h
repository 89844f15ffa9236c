// A message box that can end itself: no owner, brought to the foreground, and closed by a watcher
// when its time passes. For MSGBOX and for the error box of an unattended run. Any thread that
// shows it; the box belongs to that thread.
#pragma once

#include <windows.h>

#include <string>

// MessageBox with no owner, brought to the foreground. With `timeoutMs` above 0 a watcher thread
// ends this box, and only this box, when the time passes; the result is then -1.
int TimedMessageBox(int flags, const std::string& title, const std::string& text, int timeoutMs);
