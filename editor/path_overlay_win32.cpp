// PathOverlay: the layered window and its drawing.
#include "editor/path_overlay_win32.h"

#include <string>
#include <utility>

#include "ui/dpi_scale_win32.h"
#include "ui/gdi_object_win32.h"

namespace {

constexpr char kClassName[] = "MorvantaPathOverlay";
// Painted where nothing is drawn, and shown as the windows below.
constexpr COLORREF kSeeThrough = RGB(0xFF, 0x00, 0xFF);
// Each kind of drawing has its own colour: moves are filled dots, clicks are crosses, drags are
// lines and windows are outlines.
constexpr COLORREF kMoveColour = RGB(0xE0, 0x20, 0x20);
constexpr COLORREF kClickColour = RGB(0x10, 0xA0, 0x10);
constexpr COLORREF kDragColour = RGB(0xF0, 0x90, 0x00);
constexpr COLORREF kWindowColour = RGB(0x20, 0x60, 0xE0);
constexpr COLORREF kHighlightColour = RGB(0xFF, 0xE0, 0x00);
constexpr COLORREF kNumberColour = RGB(0x00, 0x00, 0x00);
// Sizes at 96 DPI.
constexpr int kPointRadius = 6;
// These sizes are passed through ScaleToDpi with the window's DPI before drawing.
constexpr int kHighlightRadius = 12;
constexpr int kClickArm = 8;
constexpr int kLineWidth = 2;
constexpr int kHighlightWidth = 4;
constexpr UINT_PTR kWatchTimer = 1;
// The watch timer polls keys and buttons every 50 ms, and the overlay closes itself at the latest
// after kShownMs, 15 seconds.
constexpr UINT kWatchMs = 50;
constexpr DWORD kShownMs = 15000;

// The high bit of GetAsyncKeyState is set while the key is down at the moment of the call.
bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace

bool PathOverlay::Show(HINSTANCE instance, HWND editor, RobotPath path, int selectedRow) {
  // Each call replaces the path and the highlight, whether it creates the window or reuses it.
  m_editor = editor;
  m_path = std::move(path);
  m_highlighted = MarkOfRow(m_path, selectedRow);
  // A window already shown is redrawn with the new path and its 15-second lifetime restarts; the
  // origin, size and DPI from its creation are kept.
  if (Exists()) {
    m_shownAt = GetTickCount();
    InvalidateRect(Handle(), nullptr, FALSE);
    return true;
  }
  // Layered from the start: a window made layered later may keep the surface it was made with.
  if (!CreateOfClass(
          instance, kClassName, WS_POPUP, nullptr,
          WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))
    return false;
  // The window covers the whole virtual screen, whose origin is negative when a monitor lies left
  // of or above the primary one; m_origin turns screen points into client points.
  m_origin = POINT{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)};
  m_size = SIZE{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  SetWindowPos(Handle(), HWND_TOPMOST, m_origin.x, m_origin.y, m_size.cx, m_size.cy,
               SWP_NOACTIVATE);
  // Sizes use this window's DPI, read once at creation.
  m_dpi = WindowDpi(Handle());
  m_shownAt = GetTickCount();
  // Painted before the colour key is set: the system may cut the window's shape from the first
  // picture it has.
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(Handle());
  SetLayeredWindowAttributes(Handle(), kSeeThrough, 0, LWA_COLORKEY);
  // Destroying the window also ends this timer.
  SetTimer(Handle(), kWatchTimer, kWatchMs, nullptr);
  return true;
}

void PathOverlay::HighlightRow(int selectedRow) {
  const int mark = MarkOfRow(m_path, selectedRow);
  // Nothing is redrawn when the window is gone or the highlighted mark is unchanged.
  if (!Exists() || mark == m_highlighted) return;
  m_highlighted = mark;
  InvalidateRect(Handle(), nullptr, FALSE);
}

LRESULT PathOverlay::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kWatchTimer) OnWatchTimer();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      // Returning 1 skips background erasing, because Paint fills the whole client area itself.
      return 1;
    case WM_MOUSEACTIVATE:
      // The overlay is never activated by clicks, and HTTRANSPARENT passes hit tests on to the
      // window below.
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

// The overlay is click-through and never has the keyboard, so it watches the keys' state. Escape
// in the editor is the editor's to handle: it would cancel the editor once the drawing were gone.
void PathOverlay::OnWatchTimer() {
  const bool escape = KeyDown(VK_ESCAPE) && GetForegroundWindow() != m_editor;
  // Unsigned tick subtraction stays correct when GetTickCount wraps around.
  bool done = escape || GetTickCount() - m_shownAt >= kShownMs;
  // A mouse button held down over any window whose root is not the editor closes the overlay;
  // clicks inside the editor, such as choosing another row, keep it.
  if (!done && (KeyDown(VK_LBUTTON) || KeyDown(VK_RBUTTON))) {
    POINT cursor{};
    GetCursorPos(&cursor);
    done = GetAncestor(WindowFromPoint(cursor), GA_ROOT) != m_editor;
  }
  if (done) Destroy();
}

void PathOverlay::OnPaint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(Handle(), &paint);
  Paint(dc);
  EndPaint(Handle(), &paint);
}

POINT PathOverlay::ClientPoint(ScreenPoint at) const {
  // Example: with origin (-1920, 0), screen point (-1900, 10) becomes client point (20, 10).
  return POINT{at.m_x - m_origin.x, at.m_y - m_origin.y};
}

void PathOverlay::Paint(HDC dc) {
  const RECT client{0, 0, m_size.cx, m_size.cy};
  // Filling everything with the colour key first leaves every undrawn pixel see-through.
  GdiObject<HBRUSH> seeThrough(CreateSolidBrush(kSeeThrough));
  FillRect(dc, &client, seeThrough.get());
  const int line = ScaleToDpi(kLineWidth, m_dpi);
  GdiObject<HPEN> windowPen(CreatePen(PS_SOLID, line, kWindowColour));
  GdiObject<HPEN> dragPen(CreatePen(PS_SOLID, line, kDragColour));
  GdiObject<HPEN> clickPen(CreatePen(PS_SOLID, line, kClickColour));
  GdiObject<HPEN> highlightPen(
      CreatePen(PS_SOLID, ScaleToDpi(kHighlightWidth, m_dpi), kHighlightColour));
  GdiObject<HBRUSH> moveBrush(CreateSolidBrush(kMoveColour));
  const HGDIOBJ oldPen = SelectObject(dc, windowPen.get());
  // NULL_BRUSH keeps the window rectangles hollow.
  const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  for (const PathWindow& window : m_path.m_windows) {
    const POINT topLeft = ClientPoint(ScreenPoint{window.m_rect.m_left, window.m_rect.m_top});
    const POINT bottomRight =
        ClientPoint(ScreenPoint{window.m_rect.m_right, window.m_rect.m_bottom});
    Rectangle(dc, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  SelectObject(dc, dragPen.get());
  for (const PathDrag& drag : m_path.m_drags) {
    const POINT from = ClientPoint(drag.m_from);
    const POINT to = ClientPoint(drag.m_to);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
  }
  const int radius = ScaleToDpi(kPointRadius, m_dpi);
  const int arm = ScaleToDpi(kClickArm, m_dpi);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kNumberColour);
  for (std::size_t i = 0; i < m_path.m_marks.size(); ++i) {
    const PathMark& mark = m_path.m_marks[i];
    const POINT at = ClientPoint(mark.m_at);
    // The ring is drawn before its mark, so the mark stays on top of it.
    if (static_cast<int>(i) == m_highlighted) {
      const int ring = ScaleToDpi(kHighlightRadius, m_dpi);
      SelectObject(dc, highlightPen.get());
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      // Ellipse leaves out the right and bottom edges, hence +1: with ring 12 the circle spans 25
      // pixels at 96 DPI.
      Ellipse(dc, at.x - ring, at.y - ring, at.x + ring + 1, at.y + ring + 1);
    }
    // Click marks are a cross of two diagonals with no number; continue skips the dot and the
    // label.
    if (mark.m_kind == PathMark::Kind::kClick) {
      SelectObject(dc, clickPen.get());
      MoveToEx(dc, at.x - arm, at.y - arm, nullptr);
      LineTo(dc, at.x + arm + 1, at.y + arm + 1);
      MoveToEx(dc, at.x - arm, at.y + arm, nullptr);
      LineTo(dc, at.x + arm + 1, at.y - arm - 1);
      continue;
    }
    // Move marks are a dot filled without an outline, because of NULL_PEN, with the mark's number
    // above and to its right.
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, moveBrush.get());
    Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
    const std::string number = std::to_string(mark.m_number);
    TextOutA(dc, at.x + radius + 2, at.y - radius - 2, number.c_str(),
             static_cast<int>(number.size()));
  }
  // The device context's own pen and brush are selected back before the created pens and brushes
  // go out of scope.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
}
