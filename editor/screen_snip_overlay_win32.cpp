// ScreenSnipOverlay: the frozen screen and the rectangle dragged on it.
#include "editor/screen_snip_overlay_win32.h"

#include <windowsx.h>

#include <algorithm>

namespace {

constexpr char kClassName[] = "MorvantaScreenSnip";
constexpr COLORREF kFrameColour = RGB(0xFF, 0x20, 0x20);
constexpr int kFrameWidth = 2;

// The frozen pixels as a bitmap of the screen's own format, so that painting is one BitBlt.
GdiObject<HBITMAP> FrozenBitmap(const ScreenPicture& screen) {
  HDC dc = GetDC(nullptr);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, screen.m_width, screen.m_height));
  const BITMAPINFO info = screen.DrawingInfo();
  if (bitmap) {
    SetDIBits(dc, bitmap.get(), 0, static_cast<UINT>(screen.m_height), screen.m_bytes.data(), &info,
              DIB_RGB_COLORS);
  }
  ReleaseDC(nullptr, dc);
  return bitmap;
}

}  // namespace

std::optional<RECT> ScreenSnipOverlay::Pick(HINSTANCE instance, const ScreenPicture& screen) {
  m_screen = &screen;
  m_frozen = FrozenBitmap(screen);
  if (!m_frozen || !CreateOfClass(instance, kClassName, WS_POPUP, nullptr)) return std::nullopt;
  SetWindowLongPtrA(Handle(), GWL_EXSTYLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
  SetWindowPos(Handle(), HWND_TOPMOST, screen.m_left, screen.m_top, screen.m_width, screen.m_height,
               SWP_SHOWWINDOW);
  SetForegroundWindow(Handle());
  SetFocus(Handle());
  MSG message{};
  while (!m_done) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // The program is ending: the quit goes on to the loop that waits for it.
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  Destroy();
  return m_chosen;
}

LRESULT ScreenSnipOverlay::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(at);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp(at);
      return 0;
    case WM_RBUTTONUP:
      Finish(std::nullopt);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) Finish(std::nullopt);
      return 0;
    case WM_ACTIVATE:
      // Another window took the keyboard: the user went elsewhere, and Escape could not reach us.
      if (LOWORD(wParam) == WA_INACTIVE && m_wasActive) Finish(std::nullopt);
      m_wasActive = m_wasActive || LOWORD(wParam) != WA_INACTIVE;
      return 0;
    case WM_SETCURSOR:
      SetCursor(LoadCursor(nullptr, IDC_CROSS));
      return TRUE;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint();
      return 0;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

void ScreenSnipOverlay::OnButtonDown(POINT at) {
  m_anchor = m_current = at;
  m_dragging = true;
  SetCapture(Handle());
}

void ScreenSnipOverlay::OnMouseMove(POINT at) {
  if (!m_dragging) return;
  m_current = at;
  InvalidateRect(Handle(), nullptr, FALSE);
}

void ScreenSnipOverlay::OnButtonUp(POINT at) {
  if (!m_dragging) return;
  m_current = at;
  m_dragging = false;
  ReleaseCapture();
  RECT chosen = Selection();
  // A click without a drag picks nothing yet: the user may still drag.
  if (chosen.right - chosen.left < 1 || chosen.bottom - chosen.top < 1) return;
  OffsetRect(&chosen, m_screen->m_left, m_screen->m_top);
  Finish(chosen);
}

void ScreenSnipOverlay::Finish(std::optional<RECT> chosen) {
  if (m_done) return;
  m_chosen = chosen;
  m_done = true;
  if (GetCapture() == Handle()) ReleaseCapture();
  ShowWindow(Handle(), SW_HIDE);
}

// The corner the drag ends on is the first pixel outside the rectangle.
RECT ScreenSnipOverlay::Selection() const {
  return {std::min(m_anchor.x, m_current.x), std::min(m_anchor.y, m_current.y),
          std::max(m_anchor.x, m_current.x), std::max(m_anchor.y, m_current.y)};
}

void ScreenSnipOverlay::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  HDC frozen = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(frozen, m_frozen.get());
  BitBlt(dc, 0, 0, m_screen->m_width, m_screen->m_height, frozen, 0, 0, SRCCOPY);
  SelectObject(frozen, old);
  DeleteDC(frozen);
  if (m_dragging) {
    // The frame lies around the rectangle, so the picked pixels stay as they are.
    RECT frame = Selection();
    InflateRect(&frame, kFrameWidth, kFrameWidth);
    GdiObject<HBRUSH> brush(CreateSolidBrush(kFrameColour));
    for (int i = 0; i < kFrameWidth; ++i) {
      FrameRect(dc, &frame, brush.get());
      InflateRect(&frame, -1, -1);
    }
  }
  EndPaint(Handle(), &paint);
}
