// The insert pages' help links: the manual Help\howtouse.html beside the program, opened in the
// browser. User-interface thread only.
#pragma once

#include <windows.h>

// Opens the manual; when the shell cannot, says "Unable to load web " + its path + "." in a
// message box owned by `owner`.
void OpenHowToUse(HWND owner);
