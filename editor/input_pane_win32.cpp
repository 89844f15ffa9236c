// InputPane: the stack of collapsible sections and its scrolling.
#include "editor/input_pane_win32.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "ui/dpi_scale_win32.h"
#include "editor/input_page_win32.h"
#include "robot_edit_dlg_ids.h"

namespace {

constexpr char kClassName[] = "MorvantaInputPane";
// Pixels at 96 DPI.
constexpr PixelBox kPlace = {5, 4, 335, 577};
constexpr int kTitleHeight = 24;
constexpr int kArrowSize = 20;
constexpr int kArrowMargin = 2;
constexpr int kSectionGap = 4;
constexpr int kLineStep = 20;
// The arrow buttons take ids from 100 in order of adding, and OnCommand subtracts this to find the
// section.
constexpr int kFirstTitleId = 100;

// This includes the window's frame, while ClientSize gives only the client rectangle, whose left
// and top are 0.
SIZE WindowSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

SIZE ClientSize(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.right, rect.bottom};
}

}  // namespace

// WS_CLIPCHILDREN keeps the pane's erasing and painting from covering the arrows and pages.
bool InputPane::Create(HINSTANCE instance, HWND editor) {
  m_instance = instance;
  if (!CreateOfClass(instance, kClassName, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL,
                     editor))
    return false;
  // Tab and the dialog keys reach into the pages through the pane.
  SetWindowLongPtrA(Handle(), GWL_EXSTYLE,
                    GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  ApplyDpi();
  return true;
}

// The order matters: the DPI comes first, then the pane's place, the pictures and the arrow sizes.
// ScrollTo comes last because the content height has changed, and it clamps the scroll position
// and lays everything out again.
void InputPane::ApplyDpi() {
  m_dpi = WindowDpi(Handle());
  const PixelBox place = ScaleToDpi(kPlace, m_dpi);
  SetWindowPos(Handle(), nullptr, place.m_x, place.m_y, place.m_width, place.m_height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  LoadPictures();
  for (const Section& section : m_sections) {
    SetWindowPos(section.m_arrow, nullptr, 0, 0, Scaled(kArrowSize), Scaled(kArrowSize),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  }
  ScrollTo(m_scrolled);
}

void InputPane::LoadPictures() {
  // The arrows' grey background becomes the button face.
  GdiObject<HBITMAP> expand =
      LoadBitmapAtDpi(m_instance, IDB_PANE_EXPAND, LR_LOADMAP3DCOLORS, m_dpi);
  GdiObject<HBITMAP> collapse =
      LoadBitmapAtDpi(m_instance, IDB_PANE_COLLAPSE, LR_LOADMAP3DCOLORS, m_dpi);
  // The old arrows, deleted on return, once the buttons show the new ones.
  std::swap(m_expandArrow, expand);
  std::swap(m_collapseArrow, collapse);
  // Title pictures are loaded again from each section's stored resource id, which is why
  // m_titleBitmap is kept.
  for (Section& section : m_sections) {
    section.m_title = LoadBitmapAtDpi(m_instance, section.m_titleBitmap, LR_DEFAULTCOLOR, m_dpi);
    ShowArrow(section);
  }
}

void InputPane::AddSection(int titleBitmap, const std::string& title, HWND page, bool expanded) {
  // The id comes from the index before push_back, so the third section gets 102. The class has no
  // way to remove a section, so ids and indexes stay matched.
  const int id = kFirstTitleId + static_cast<int>(m_sections.size());
  Section section;
  section.m_titleBitmap = titleBitmap;
  section.m_title = LoadBitmapAtDpi(m_instance, titleBitmap, LR_DEFAULTCOLOR, m_dpi);
  // The arrow keeps the title as its text for screen readers (and tests).
  section.m_arrow =
      CreateWindowExA(0, "BUTTON", title.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 0,
                      0, Scaled(kArrowSize), Scaled(kArrowSize), Handle(),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance, nullptr);
  section.m_page = page;
  section.m_expanded = expanded;
  ShowArrow(section);
  m_sections.push_back(std::move(section));
  // Layout adds the new section to the positions and to the scroll range.
  Layout();
}

void InputPane::ShowArrow(const Section& section) {
  // An expanded section shows the collapse arrow, and a collapsed one the expand arrow.
  HBITMAP arrow = section.m_expanded ? m_collapseArrow.get() : m_expandArrow.get();
  SendMessageA(section.m_arrow, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(arrow));
}

LRESULT InputPane::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
      OnVerticalScroll(LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // One wheel notch (WHEEL_DELTA) scrolls one line step. A positive delta means up, so it is
      // subtracted: 240 at 96 DPI scrolls 40 pixels up.
      ScrollTo(m_scrolled - GET_WHEEL_DELTA_WPARAM(wParam) * Scaled(kLineStep) / WHEEL_DELTA);
      return 0;
    case WM_LBUTTONDOWN:
      // Only clicks on the pane's own surface arrive here, that is on the title bars and the gaps.
      // Clicks on pages and arrows go to those windows.
      OnClick(GET_Y_LPARAM(lParam));
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return OnEraseBackground(reinterpret_cast<HDC>(wParam));
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

void InputPane::OnCommand(int id) {
  // Ids outside the sections' range are ignored.
  const int section = id - kFirstTitleId;
  if (section >= 0 && section < static_cast<int>(m_sections.size()))
    Toggle(static_cast<std::size_t>(section));
}

void InputPane::Toggle(std::size_t section) {
  m_sections[section].m_expanded = !m_sections[section].m_expanded;
  ShowArrow(m_sections[section]);
  // ScrollTo rather than Layout, so that collapsing a section, which shortens the content, pulls
  // the scroll position back within range.
  ScrollTo(m_scrolled);
}

void InputPane::OnClick(int y) {
  for (std::size_t i = 0; i < m_sections.size(); ++i) {
    // m_top already includes the scroll offset, so the click's client y compares directly.
    if (y >= m_sections[i].m_top && y < m_sections[i].m_top + Scaled(kTitleHeight)) {
      Toggle(i);
      return;
    }
  }
}

// Example at 96 DPI: two sections, one expanded over a 300-pixel page, give 4 + (24 + 4) + (24 +
// 4) + 300 = 360.
int InputPane::ContentHeight() const {
  int height = Scaled(kSectionGap);
  for (const Section& section : m_sections) {
    height += Scaled(kTitleHeight) + Scaled(kSectionGap);
    if (section.m_expanded) height += WindowSize(section.m_page).cy;
  }
  return height;
}

void InputPane::Layout() {
  const SIZE client = ClientSize(Handle());
  const int titleHeight = Scaled(kTitleHeight);
  const int arrowSize = Scaled(kArrowSize);
  // Sections scrolled above the view get negative positions.
  int y = Scaled(kSectionGap) - m_scrolled;
  for (Section& section : m_sections) {
    section.m_top = y;
    SetWindowPos(section.m_arrow, nullptr, client.cx - arrowSize - Scaled(kArrowMargin),
                 y + (titleHeight - arrowSize) / 2, 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    y += titleHeight;
    if (section.m_expanded) {
      const SIZE page = WindowSize(section.m_page);
      // The page is centred across the pane and shown; when it is wider than the pane, it starts
      // at 0 instead of a negative x.
      SetWindowPos(section.m_page, nullptr, std::max(0L, (client.cx - page.cx) / 2), y, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE | SWP_SHOWWINDOW);
      y += page.cy;
    } else {
      ShowWindow(section.m_page, SW_HIDE);
    }
    y += Scaled(kSectionGap);
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  // The range is inclusive, so nMax is the height less one. SIF_DISABLENOSCROLL leaves the bar
  // visible but disabled when everything fits.
  info.nMax = ContentHeight() - 1;
  info.nPage = static_cast<UINT>(client.cy);
  info.nPos = m_scrolled;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
  // The arrows and pages moved with the scroll position: everything is drawn again.
  RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void InputPane::OnVerticalScroll(int request) {
  const int page = ClientSize(Handle()).cy;
  switch (request) {
    case SB_LINEUP:
      ScrollTo(m_scrolled - Scaled(kLineStep));
      break;
    case SB_LINEDOWN:
      ScrollTo(m_scrolled + Scaled(kLineStep));
      break;
    case SB_PAGEUP:
      ScrollTo(m_scrolled - page);
      break;
    case SB_PAGEDOWN:
      ScrollTo(m_scrolled + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(Handle(), SB_VERT, &info);
      // The position in WM_VSCROLL is only 16 bits, so the full track position is read from the
      // scroll bar itself.
      ScrollTo(info.nTrackPos);
      break;
    }
    default:
      break;
  }
}

void InputPane::ScrollTo(int position) {
  // Example: 800 pixels of content in a 577-pixel client can scroll 223. When the content fits,
  // the largest position is 0.
  const int most = std::max(0, ContentHeight() - static_cast<int>(ClientSize(Handle()).cy));
  m_scrolled = std::clamp(position, 0, most);
  Layout();
}

// Only the title bars are painted; the pages draw themselves, and the background comes from
// OnEraseBackground.
void InputPane::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  HDC source = CreateCompatibleDC(dc);
  const int width = ClientSize(Handle()).cx;
  for (const Section& section : m_sections) {
    HGDIOBJ old = SelectObject(source, section.m_title.get());
    BitBlt(dc, 0, section.m_top, width, Scaled(kTitleHeight), source, 0, 0, SRCCOPY);
    SelectObject(source, old);
  }
  DeleteDC(source);
  EndPaint(Handle(), &paint);
}

LRESULT InputPane::OnEraseBackground(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  SetBkColor(dc, kInputPaneColour);
  // ETO_OPAQUE with no text fills the rectangle with the background colour, without needing a
  // brush.
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  // Returning nonzero tells Windows that the background has been erased.
  return 1;
}
