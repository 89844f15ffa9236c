// HookLibrary: the recording hook library automation.dll, loaded from the program's folder, with
// its hooks installed for a window. Owns the loaded library: the hooks are removed and the library
// freed by Unload or at the latest when the object dies, so no ending of a recording leaves
// them behind. The hooks live on a thread of their own, which only pumps their messages: a
// low-level hook holds every input event of the desktop until its callback returns on the thread
// that installed it, so the user's input must not wait while the recording window's thread reads
// the screen or fills the editor. The events still reach `target` as messages on its own thread.
#pragma once

#include <windows.h>

#include <thread>

class HookLibrary {
 public:
  HookLibrary() = default;
  HookLibrary(const HookLibrary&) = delete;
  HookLibrary& operator=(const HookLibrary&) = delete;
  ~HookLibrary() { Unload(); }

  // False when the library cannot be loaded.
  bool Load();
  // Starts reporting input events to `target`, on the hook thread; returns once the hooks are in.
  // Does nothing when the library lacks InstallHook.
  void InstallHook(HWND target);
  // Removes the hooks (when the library exports UninstallHook), ends the hook thread and frees the
  // library.
  void Unload();

 private:
  void StopHookThread();

  HMODULE m_library = nullptr;
  std::thread m_hookThread;
  DWORD m_hookThreadId = 0;
};
