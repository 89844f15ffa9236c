// ThreadAttachment: joins threads' input states for the length of one operation and, when it
// dies, undoes exactly the joins it made, in reverse order, whatever path left the operation.
// Threads of windows that do not answer within 5 s are never joined: a hung program must not
// take the engine's input state with it. Engine thread only.
#pragma once

#include <windows.h>

#include <utility>
#include <vector>

// False when the window does not answer WM_NULL within 5 s.
bool WindowResponds(HWND window);

class ThreadAttachment {
 public:
  ThreadAttachment() = default;
  ~ThreadAttachment();
  ThreadAttachment(const ThreadAttachment&) = delete;
  ThreadAttachment& operator=(const ThreadAttachment&) = delete;

  // Joins the input of the thread of `from` (null: this thread) to that of `to`, unless a
  // window is missing or does not answer, or the two share a thread.
  void Join(HWND from, HWND to);

 private:
  std::vector<std::pair<DWORD, DWORD>> m_joined;
};
