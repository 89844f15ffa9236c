// The shell's "open" verb.
#include "ui/shell_open_win32.h"

#include <windows.h>

#include <shellapi.h>

#include "base/app_paths.h"
#include "ui/resource_text_win32.h"

// The desktop owns anything the shell shows for this, not one of the program's windows.
bool ShellOpen(const std::string& target) {
  // The shell reports success with a value above 32.
  return reinterpret_cast<INT_PTR>(ShellExecuteA(GetDesktopWindow(), "open", target.c_str(),
                                                 nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

void OpenHtmlManualOrSay(HWND owner) {
  const std::string gettingStarted = GettingStartedPagePath();
  // The getting-started page is chosen only if a file is found at its path; otherwise the contents
  // page is opened without checking it first.
  const bool pagePresent = GetFileAttributesA(gettingStarted.c_str()) != INVALID_FILE_ATTRIBUTES;
  const std::string page = pagePresent ? gettingStarted : HtmlManualPath();
  // The message names whichever page was tried, so the user sees which path failed.
  if (!ShellOpen(page)) ShowAppMessage(owner, "Unable to load web " + page + ".", MB_OK);
}
