// The input desktop's name, as the system gives it.
#include "runner/input_desktop_win32.h"

#include <windows.h>

#include <vector>

std::optional<std::string> SystemInputDesktop::InputDesktopName() {
  // While the secure desktop is up the input desktop cannot be opened at all.
  HDESK desktop = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (desktop == nullptr) return std::nullopt;
  DWORD needed = 0;
  GetUserObjectInformationA(desktop, UOI_NAME, nullptr, 0, &needed);
  std::vector<char> name(needed + 1, '\0');
  const BOOL named =
      needed > 0 && GetUserObjectInformationA(desktop, UOI_NAME, name.data(), needed, &needed);
  CloseDesktop(desktop);
  if (!named) return std::nullopt;
  return std::string(name.data());
}
