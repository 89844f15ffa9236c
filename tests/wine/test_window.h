// A window of the test's own for scripts to act on (an edit box, a button that counts its clicks
// and two painted colours), and the message-pumping wait that keeps it answering. Both belong to
// the calling thread; every wait polls with a deadline.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// As long as the driver's waits: under emulation Wine's own programs take seconds to answer.
constexpr int kPollMs = 20000;

inline void PumpAll() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Pumps until `condition` holds or the deadline passes; waits for messages, never a fixed time.
inline bool PollUntil(const std::function<bool()>& condition, DWORD timeoutMs = kPollMs) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    PumpAll();
    if (condition()) return true;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  PumpAll();
  return condition();
}

// A test window: an EDIT control, a button that counts its clicks, and a client area painted red
// on the left half and 0x0080FF on the right.
class TestWindow {
 public:
  static constexpr int kLeft = 200, kTop = 150, kWidth = 400, kHeight = 300;
  static constexpr int kButtonId = 101;

  TestWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &TestWindow::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MorvantaInputTest";
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(WS_EX_TOPMOST, "MorvantaInputTest", "Morvanta input test",
                               WS_POPUP | WS_VISIBLE, kLeft, kTop, kWidth, kHeight, nullptr,
                               nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    m_edit = CreateWindowExA(0, "EDIT", "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 10,
                             10, 380, 100, m_window, nullptr, nullptr, nullptr);
    m_button = CreateWindowExA(
        0, "BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 120, 100, 40, m_window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId)), nullptr, nullptr);
    SetForegroundWindow(m_window);
    SetFocus(m_edit);
    UpdateWindow(m_window);
  }
  ~TestWindow() { DestroyWindow(m_window); }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  bool Ready() { return GetForegroundWindow() == m_window && GetFocus() == m_edit; }
  std::string EditText() {
    char text[1024] = {};
    GetWindowTextA(m_edit, text, sizeof text);
    return text;
  }
  // The painted area, in screen coordinates: y from kTop + 200 to the bottom.
  static constexpr int kPaintTop = kTop + 200;
  static constexpr int kRedX = kLeft + 50, kBlueX = kLeft + 250;

  int m_clicks = 0;
  HWND m_window = nullptr, m_edit = nullptr, m_button = nullptr;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_COMMAND && LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED &&
        self) {
      ++self->m_clicks;
      return 0;
    }
    if (message == WM_PAINT) {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT red = {0, 200, kWidth / 2, kHeight}, blue = {kWidth / 2, 200, kWidth, kHeight};
      HBRUSH redBrush = CreateSolidBrush(RGB(255, 0, 0)),
             blueBrush = CreateSolidBrush(RGB(0, 128, 255));
      FillRect(dc, &red, redBrush);
      FillRect(dc, &blue, blueBrush);
      DeleteObject(redBrush);
      DeleteObject(blueBrush);
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }
};
