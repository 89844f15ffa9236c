// Opening the manual from a help link.
#include "editor/help_link_win32.h"

#include "app/app_paths.h"
#include "app/resource_text.h"
#include "app/shell_open.h"

void OpenHowToUse(HWND owner) {
  const std::string path = ExeFolder() + "\\Help\\howtouse.html";
  if (!ShellOpen(path)) ShowAppMessage(owner, "Unable to load web " + path + ".", MB_OK);
}
