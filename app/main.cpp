// The program's entry: one application object; a second instance ends with the code it chose.
#include <windows.h>

#include "app/main_dlg.h"
#include "app/robot_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  CRobotApp app(instance, commandLine != nullptr ? commandLine : "");
  if (!app.InitInstance()) return app.ExitCode();
  // The windows end with the process rather than one by one: destroying a shown window hides it
  // first, and under Wine without a window manager each hide waits two seconds in vain.
  ExitProcess(static_cast<UINT>(app.Run()));
}
