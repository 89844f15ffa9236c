// HookLibrary: the recording hook library automation.dll, loaded from the program's folder, with
// its hooks installed for a window. Owns the loaded library: the hooks are removed and the library
// freed by Unload or at the latest when the object dies, so no ending of a recording leaves
// them behind. User-interface thread only (the hooks report through that thread's messages).
#pragma once

#include <windows.h>

class HookLibrary {
 public:
  HookLibrary() = default;
  HookLibrary(const HookLibrary&) = delete;
  HookLibrary& operator=(const HookLibrary&) = delete;
  ~HookLibrary() { Unload(); }

  // False when the library cannot be loaded.
  bool Load();
  // Starts reporting input events to `target`. Does nothing when the library lacks InstallHook.
  void InstallHook(HWND target);
  // Removes the hooks (when the library exports UninstallHook) and frees the library.
  void Unload();

 private:
  HMODULE m_library = nullptr;
};
