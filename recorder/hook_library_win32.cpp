// HookLibrary: loading automation.dll, and the thread its hooks run on.
#include "recorder/hook_library_win32.h"

#include <future>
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
  auto install = Export<InstallHookFunction>(m_library, "InstallHook");
  if (install == nullptr) return;
  StopHookThread();
  auto uninstall = Export<UninstallHookFunction>(m_library, "UninstallHook");
  std::promise<DWORD> started;
  std::future<DWORD> threadId = started.get_future();
  HMODULE library = m_library;
  m_hookThread = std::thread([library, target, install, uninstall, &started] {
    MSG message;
    // The thread's message queue exists before its id is handed out, so WM_QUIT cannot be lost.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    install(library, target);
    started.set_value(GetCurrentThreadId());
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (uninstall != nullptr) uninstall();
  });
  m_hookThreadId = threadId.get();
}

void HookLibrary::StopHookThread() {
  if (!m_hookThread.joinable()) return;
  PostThreadMessageA(m_hookThreadId, WM_QUIT, 0, 0);
  m_hookThread.join();
  m_hookThreadId = 0;
}

void HookLibrary::Unload() {
  if (m_library == nullptr) return;
  StopHookThread();
  FreeLibrary(m_library);
  m_library = nullptr;
}
