// A stand-in browser for tests: while a CopyingBrowser lives, the shell "opens" files of one
// extension by copying them to a file the test names, so the test sees what a browser would have
// been given and no browser ever starts. The extension's previous association comes back when it
// dies. Not thread-safe; one at a time per extension.
#pragma once

#include <windows.h>

#include <string>

class CopyingBrowser {
 public:
  CopyingBrowser(const std::string& extension, const std::string& copyTo)
      : m_extensionKey(kClasses + extension) {
    char previous[256] = {};
    LONG size = sizeof previous;
    m_hadAssociation = RegQueryValueA(HKEY_LOCAL_MACHINE, m_extensionKey.c_str(), previous,
                                      &size) == ERROR_SUCCESS;
    if (m_hadAssociation) m_previous = previous;
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    m_ready = SetDefault(m_extensionKey, kProgramId) &&
              SetDefault(std::string(kClasses) + kProgramId + "\\shell\\open\\command",
                         std::string(system) + "\\cmd.exe /c copy /y \"%1\" \"" + copyTo + "\"");
  }
  ~CopyingBrowser() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, (std::string(kClasses) + kProgramId).c_str());
    if (m_hadAssociation) {
      SetDefault(m_extensionKey, m_previous);
    } else {
      RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_extensionKey.c_str());
    }
  }
  CopyingBrowser(const CopyingBrowser&) = delete;
  CopyingBrowser& operator=(const CopyingBrowser&) = delete;

  bool Ready() const { return m_ready; }

 private:
  static constexpr char kClasses[] = "Software\\Classes\\";
  static constexpr char kProgramId[] = "MorvantaTestPage";

  static bool SetDefault(const std::string& key, const std::string& value) {
    return RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, REG_SZ, value.c_str(),
                           static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  }

  std::string m_extensionKey;
  std::string m_previous;
  bool m_hadAssociation = false;
  bool m_ready = false;
};
