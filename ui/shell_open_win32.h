// Opens a file or web address with the shell's "open" verb (the default browser for pages),
// owned by the desktop; and the help links' opening of the HTML manual. User-interface thread.
#pragma once

#include <windows.h>

#include <string>

// False when the shell could not open it (no program for it, or no such file).
bool ShellOpen(const std::string& target);

// A help link: opens the HTML manual at its getting-started page (at its contents page when that
// page is missing), or tells the user (in a box owned by `owner`) that it could not be opened.
void OpenHtmlManualOrSay(HWND owner);
