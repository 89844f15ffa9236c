// HookLibrary: loading, installing and unloading automation.dll.
#include "recorder/hook_library_win32.h"

#include <string>

#include "base/app_paths.h"
#include "base/files.h"

namespace {

using InstallHookFunction = void(__cdecl*)(HINSTANCE module, HWND target);
using UninstallHookFunction = void(__cdecl*)();

template <class Function>
Function Export(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

// Only the copy beside the program: a bare name would also be looked for in the current folder
// and along PATH, where any file of that name would be run.
bool HookLibrary::Load() {
  Unload();
  m_library = LoadLibraryA(JoinPath(ExeFolder(), "automation.dll").c_str());
  return m_library != nullptr;
}

void HookLibrary::InstallHook(HWND target) {
  if (m_library == nullptr) return;
  if (auto install = Export<InstallHookFunction>(m_library, "InstallHook"))
    install(m_library, target);
}

void HookLibrary::Unload() {
  if (m_library == nullptr) return;
  if (auto uninstall = Export<UninstallHookFunction>(m_library, "UninstallHook")) uninstall();
  FreeLibrary(m_library);
  m_library = nullptr;
}
