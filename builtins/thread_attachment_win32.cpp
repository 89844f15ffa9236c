// ThreadAttachment: input joins undone exactly and in reverse.
#include "builtins/thread_attachment_win32.h"

namespace {

constexpr UINT kAnswerMs = 5000;

DWORD ThreadOf(HWND window) { return GetWindowThreadProcessId(window, nullptr); }

}  // namespace

bool WindowResponds(HWND window) {
  DWORD_PTR answer = 0;
  // SMTO_ABORTIFHUNG returns at once for a window the system already deems hung, rather than
  // waiting the full 5 s.
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kAnswerMs, &answer) != 0;
}

ThreadAttachment::~ThreadAttachment() {
  // Undone last first, so joins come apart in the reverse of their making.
  for (auto it = m_joined.rbegin(); it != m_joined.rend(); ++it)
    AttachThreadInput(it->first, it->second, FALSE);
}

void ThreadAttachment::Join(HWND from, HWND to) {
  if (to == nullptr || !WindowResponds(to)) return;
  if (from != nullptr && !WindowResponds(from)) return;
  DWORD fromThread = from ? ThreadOf(from) : GetCurrentThreadId(), toThread = ThreadOf(to);
  // ThreadOf gives 0 for a window that is gone, and a thread is never joined to itself.
  if (fromThread == 0 || toThread == 0 || fromThread == toThread) return;
  // A pair already joined is not joined again, so the destructor detaches it only once.
  for (const auto& joined : m_joined) {
    if (joined.first == fromThread && joined.second == toThread) return;
  }
  if (AttachThreadInput(fromThread, toThread, TRUE)) m_joined.emplace_back(fromThread, toThread);
}
