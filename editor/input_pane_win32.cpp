// InputPane: the stack of collapsible sections and its scrolling.
#include "editor/input_pane_win32.h"

#include <algorithm>

#include "editor/input_page_win32.h"

namespace {

constexpr char kClassName[] = "MorvantaInputPane";
constexpr int kLeft = 5;
constexpr int kTop = 4;
constexpr int kWidth = 335;
constexpr int kHeight = 577;
constexpr int kTitleHeight = 25;
constexpr int kSectionGap = 4;
constexpr int kLineStep = 20;
constexpr int kFirstTitleId = 100;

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

bool InputPane::Create(HINSTANCE instance, HWND editor) {
  m_instance = instance;
  if (!CreateOfClass(instance, kClassName, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL, editor))
    return false;
  // Tab and the dialog keys reach into the pages through the pane.
  SetWindowLongPtrA(Handle(), GWL_EXSTYLE, GetWindowLongPtrA(Handle(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  SetWindowPos(Handle(), nullptr, kLeft, kTop, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void InputPane::AddSection(const std::string& title, HWND page, bool expanded) {
  const int id = kFirstTitleId + static_cast<int>(m_sections.size());
  Section section;
  section.m_titleBar = CreateWindowExA(0, "BUTTON", title.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                       0, 0, 0, 0, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       m_instance, nullptr);
  SendMessageA(section.m_titleBar, WM_SETFONT, SendMessageA(GetParent(Handle()), WM_GETFONT, 0, 0), FALSE);
  section.m_page = page;
  section.m_expanded = expanded;
  m_sections.push_back(section);
  Layout();
}

LRESULT InputPane::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_VSCROLL: OnVerticalScroll(LOWORD(wParam)); return 0;
  case WM_MOUSEWHEEL: ScrollTo(m_scrolled - GET_WHEEL_DELTA_WPARAM(wParam) * kLineStep / WHEEL_DELTA); return 0;
  case WM_ERASEBKGND: return OnEraseBackground(reinterpret_cast<HDC>(wParam));
  default: return Window::HandleMessage(message, wParam, lParam);
  }
}

void InputPane::OnCommand(int id) {
  const int section = id - kFirstTitleId;
  if (section >= 0 && section < static_cast<int>(m_sections.size())) Toggle(static_cast<std::size_t>(section));
}

void InputPane::Toggle(std::size_t section) {
  m_sections[section].m_expanded = !m_sections[section].m_expanded;
  ScrollTo(m_scrolled);
}

int InputPane::ContentHeight() const {
  int height = kSectionGap;
  for (const Section& section : m_sections) {
    height += kTitleHeight + kSectionGap;
    if (section.m_expanded) height += WindowSize(section.m_page).cy;
  }
  return height;
}

void InputPane::Layout() {
  const SIZE client = ClientSize(Handle());
  int y = kSectionGap - m_scrolled;
  for (const Section& section : m_sections) {
    SetWindowPos(section.m_titleBar, nullptr, 0, y, client.cx, kTitleHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    y += kTitleHeight;
    if (section.m_expanded) {
      const SIZE page = WindowSize(section.m_page);
      SetWindowPos(section.m_page, nullptr, std::max(0L, (client.cx - page.cx) / 2), y, 0, 0,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE | SWP_SHOWWINDOW);
      y += page.cy;
    } else {
      ShowWindow(section.m_page, SW_HIDE);
    }
    y += kSectionGap;
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMax = ContentHeight() - 1;
  info.nPage = static_cast<UINT>(client.cy);
  info.nPos = m_scrolled;
  SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void InputPane::OnVerticalScroll(int request) {
  const int page = ClientSize(Handle()).cy;
  switch (request) {
  case SB_LINEUP: ScrollTo(m_scrolled - kLineStep); break;
  case SB_LINEDOWN: ScrollTo(m_scrolled + kLineStep); break;
  case SB_PAGEUP: ScrollTo(m_scrolled - page); break;
  case SB_PAGEDOWN: ScrollTo(m_scrolled + page); break;
  case SB_THUMBTRACK:
  case SB_THUMBPOSITION: {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    GetScrollInfo(Handle(), SB_VERT, &info);
    ScrollTo(info.nTrackPos);
    break;
  }
  default: break;
  }
}

void InputPane::ScrollTo(int position) {
  const int most = std::max(0, ContentHeight() - static_cast<int>(ClientSize(Handle()).cy));
  m_scrolled = std::clamp(position, 0, most);
  Layout();
}

LRESULT InputPane::OnEraseBackground(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  SetBkColor(dc, kInputPaneColour);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  return 1;
}
