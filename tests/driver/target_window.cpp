// A window of the test process for the program to act on, served by its own thread.
#include "driver.h"

namespace driver {

namespace {

constexpr char kTargetClass[] = "MorvantaDriverTarget";

}  // namespace

// Waits on a manual-reset event that the thread sets once CreateWindowExA has returned, so
// m_window is final when the constructor returns. It is null if creation failed.
TargetWindow::TargetWindow(const std::string& title, const RECT& rect) {
  HANDLE created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // The thread captures this, so the object must stay at its address for the thread's lifetime.
  m_thread = std::thread([this, title, rect, created] { Serve(title, rect, created); });
  WaitForSingleObject(created, INFINITE);
  CloseHandle(created);
}

TargetWindow::~TargetWindow() {
  Close();
  if (m_thread.joinable()) m_thread.join();
}

void TargetWindow::Serve(const std::string& title, const RECT& rect, HANDLE created) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = &TargetWindow::Procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kTargetClass;
  windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassA(&windowClass);  // fails harmlessly for the second window
  // The window is created on this thread, so all its messages are dispatched by the loop below.
  m_window = CreateWindowExA(0, kTargetClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                             nullptr, nullptr, windowClass.hInstance, this);
  // Set even on failure, so the constructor's wait always ends.
  SetEvent(created);
  if (m_window == nullptr) return;
  MSG message;
  // GetMessageA returns 0 for the WM_QUIT posted from WM_NCDESTROY, and -1 on error; either ends
  // the thread.
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

LRESULT CALLBACK TargetWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE is the first message that carries the this pointer passed to CreateWindowExA; it
  // is stored in GWLP_USERDATA for later messages. Messages that come before it see a null self.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<TargetWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
    case WM_LBUTTONDOWN:
      if (self != nullptr) {
        // The coordinates are cast to short so negative positions survive, then converted to
        // screen coordinates so they compare directly with those given to ClickAt.
        POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(window, &at);
        self->m_lastClickX = at.x;
        self->m_lastClickY = at.y;
        ++self->m_clicks;
      }
      return 0;
    case WM_CHAR:
      if (self != nullptr) {
        std::lock_guard<std::mutex> lock(self->m_typedMutex);
        // WM_CHAR comes from TranslateMessage on the window thread, while Typed is called from the
        // test's thread, hence the mutex.
        self->m_typed += static_cast<char>(wParam);
      }
      return 0;
    case WM_NCDESTROY:
      // m_window is cleared before the loop quits, so a later Close sends nothing to a destroyed
      // handle.
      if (self != nullptr) self->m_window = nullptr;
      PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string TargetWindow::Typed() const {
  std::lock_guard<std::mutex> lock(m_typedMutex);
  return m_typed;
}

void TargetWindow::Close() {
  const HWND window = m_window;
  // From another thread, SendMessageA blocks until the window thread has handled WM_CLOSE;
  // DefWindowProcA then destroys the window.
  if (window != nullptr) SendMessageA(window, WM_CLOSE, 0, 0);
}

RECT TargetWindow::Rect() const {
  RECT rect{};
  GetWindowRect(m_window, &rect);
  return rect;
}

}  // namespace driver
