// The shared window procedure and the plain window's default handlers.
#include "ui/window_win32.h"

// Destroying the window from the base destructor means derived handlers no longer run, since
// Destroy detaches first.
Window::~Window() { Destroy(); }

void Window::Destroy() {
  if (m_hwnd == nullptr) return;
  HWND hwnd = m_hwnd;
  // Detaching before DestroyWindow sends WM_DESTROY and WM_NCDESTROY to DefWindowProc instead of
  // to this object.
  Detach();
  DestroyWindow(hwnd);
}

void Window::Detach() {
  SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, 0);
  m_hwnd = nullptr;
}

bool Window::CreateOfClass(HINSTANCE instance, const char* className, DWORD style, HWND parent,
                           DWORD exStyle) {
  WNDCLASSEXA wc{};
  // The class is registered once; later windows of the same name find it and reuse its procedure.
  if (!GetClassInfoExA(instance, className, &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = StaticProc;
    wc.hInstance = instance;
    wc.lpszClassName = className;
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // the arrow
    if (RegisterClassExA(&wc) == 0) return false;
  }
  // Created at zero size and the default position, for the caller to place later. `this` travels
  // as the creation parameter and is picked up at WM_NCCREATE; `m_hwnd` is set there, before
  // CreateWindowExA returns.
  return CreateWindowExA(exStyle, className, "", style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, parent,
                         nullptr, instance, this) != nullptr;
}

LRESULT CALLBACK Window::StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    self->m_hwnd = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  // Messages that arrive before WM_NCCREATE, or after Detach, get the default handling.
  if (self == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);
  try {
    LRESULT result = self->HandleMessage(message, wParam, lParam);
    // The handler sees WM_NCDESTROY first, and only then is the object detached.
    if (message == WM_NCDESTROY) self->Detach();
    return result;
  } catch (...) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Only the command identifier is passed on; the notification code in the high word is
      // dropped.
      OnCommand(LOWORD(wParam));
      return 0;
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

LRESULT Window::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(m_hwnd, message, wParam, lParam);
}

void Window::OnCommand(int) {}
