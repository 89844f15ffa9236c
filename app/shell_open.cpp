// The shell's "open" verb.
#include "app/shell_open.h"

#include <windows.h>

#include <shellapi.h>

#include "app/app_paths.h"
#include "app/resource_text.h"

bool ShellOpen(const std::string& target) {
  // The shell reports success with a value above 32.
  return reinterpret_cast<INT_PTR>(
             ShellExecuteA(GetDesktopWindow(), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}

void OpenHtmlManualOrSay(HWND owner) {
  const std::string manual = HtmlManualPath();
  if (!ShellOpen(manual)) ShowAppMessage(owner, "Unable to load web " + manual + ".", MB_OK);
}
