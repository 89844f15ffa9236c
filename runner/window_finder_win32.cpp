// CWindowFinder on the real desktop.
#include "runner/window_finder_win32.h"

#include <psapi.h>

#include <vector>

#include "builtins/keyboard_services.h"

namespace {

std::string TextOf(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(window, &text[0], static_cast<int>(text.size()))));
  return text;
}

std::string ClassOf(HWND window) {
  char name[257] = {};  // class names are at most 256 characters
  return std::string(name, static_cast<std::size_t>(GetClassNameA(window, name, sizeof name)));
}

// A 32-bit program cannot list the modules of a 64-bit process, so the image name comes first;
// the module listing serves systems where the process cannot be opened for that query alone.
std::optional<std::string> ProcessImagePath(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process != nullptr) {
    std::vector<char> path(32768);
    DWORD size = static_cast<DWORD>(path.size());
    const BOOL read = QueryFullProcessImageNameA(process, 0, path.data(), &size);
    CloseHandle(process);
    if (read) return std::string(path.data(), size);
  }
  process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) return std::nullopt;
  HMODULE firstModule = nullptr;
  DWORD needed = 0;
  std::vector<char> path(32768);
  DWORD length = 0;
  if (EnumProcessModules(process, &firstModule, sizeof firstModule, &needed)) {
    length =
        GetModuleFileNameExA(process, firstModule, path.data(), static_cast<DWORD>(path.size()));
  }
  CloseHandle(process);
  if (length == 0) return std::nullopt;
  return std::string(path.data(), length);
}

// The desktop: the key strokes of Windows+D.
void ShowDesktop() {
  INPUT keys[4] = {};
  const WORD codes[4] = {VK_LWIN, 'D', 'D', VK_LWIN};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = codes[i];
    keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, keys, sizeof(INPUT));
}

BOOL CALLBACK SearchVisitProc(HWND window, LPARAM data) {
  RecordedWindowSearch& search = *reinterpret_cast<RecordedWindowSearch*>(data);
  const auto programPath = [window] { return ProgramPathOf(window); };
  return search.Consider(window, TextOf(window), ClassOf(window), IsWindowVisible(window) != FALSE,
                         programPath);
}

}  // namespace

std::optional<std::string> ProgramPathOf(HWND window) {
  DWORD processId = 0;
  if (GetWindowThreadProcessId(window, &processId) == 0) return std::nullopt;
  return ProcessImagePath(processId);
}

std::optional<RecWinEntry> CWindowFinder::DescribeWindow(HWND window) const {
  const HWND desktop = GetDesktopWindow();
  const HWND top = window == desktop ? desktop : GetAncestor(window, GA_ROOT);
  RECT rect{};
  if (top == nullptr || !GetWindowRect(top, &rect)) return std::nullopt;
  const std::string className = ClassOf(top);
  const bool isDesktop = top == desktop || top == FindWindowA(nullptr, "Program Manager");
  std::optional<WindowLabel> label = ShellWindowLabel(isDesktop, className);
  if (!label) {
    const std::optional<std::string> path = ProgramPathOf(top);
    if (!path) return std::nullopt;
    const std::string title = TextOf(top);
    label = StartMenuHostLabel(title, className);
    if (!label) label = WindowLabel{title, *path};
  }
  RecWinEntry entry;
  entry.m_window = top;
  entry.m_winTitle = label->m_title;
  entry.m_winPath = label->m_path;
  entry.m_winRect = {rect.left, rect.top, rect.right, rect.bottom};
  return entry;
}

bool CWindowFinder::ActivateRecordedWindow(RecWinEntry& entry, bool exactOnly) const {
  switch (KindOfRecordedWindow(entry)) {
    case RecordedWindowKind::kDesktop:
      ShowDesktop();
      entry.m_window = nullptr;
      return true;
    case RecordedWindowKind::kShellWindow:
      entry.m_window = nullptr;
      return true;
    case RecordedWindowKind::kProgramWindow:
      break;
  }
  const HWND window = FindWindowOf(entry, exactOnly);
  // A window that closed since it was found counts as not found.
  if (window == nullptr || !IsWindow(window)) return false;
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  ForceActivateWindow(reinterpret_cast<WindowRef>(window));
  // Activation alone does not always raise a window of another process above the others (Wine
  // leaves its place in the stack), so it is put on top as it is moved back.
  const WinRect& rect = entry.m_winRect;
  SetWindowPos(window, HWND_TOP, rect.m_left, rect.m_top, rect.m_right - rect.m_left,
               rect.m_bottom - rect.m_top, SWP_SHOWWINDOW);
  entry.m_window = window;
  return true;
}

HWND CWindowFinder::FindWindowOf(const RecWinEntry& entry, bool exactOnly) const {
  RecordedWindowSearch search(entry, m_limits);
  if (m_limits.m_presetMatch == nullptr) {
    EnumWindows(SearchVisitProc, reinterpret_cast<LPARAM>(&search));
  }
  return static_cast<HWND>(search.Choice(exactOnly));
}
