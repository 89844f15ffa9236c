// CPickColorDlg: the pick colour dialog.
#include "editor/pick_color_dlg_win32.h"

#include <commdlg.h>

#include <cstdio>

#include "ui/dpi_scale_win32.h"
#include "pick_color_dlg_ids.h"

namespace {

// GdiTransparentBlt in DrawDropper leaves out every pixel of exactly this colour, so the bitmap's
// white background shows the dialog face behind it.
constexpr COLORREF kDropperBackground = RGB(255, 255, 255);  // drawn transparent

// Reads one pixel of the whole screen through a screen device context, which is released before
// returning; a point GetPixel cannot read (CLR_INVALID) gives black instead.
COLORREF ScreenPixel(POINT point) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return color == CLR_INVALID ? RGB(0, 0, 0) : color;
}

}  // namespace

CPickColorDlg::CPickColorDlg() = default;

// The bitmap loaded in Run lives as long as the dialog object, since every WM_DRAWITEM of the icon
// draws from it.
CPickColorDlg::~CPickColorDlg() {
  if (m_dropper != nullptr) DeleteObject(m_dropper);
}

// The bitmap and cursor are loaded before DoModal, as the icon may be drawn while the dialog is
// being created; a failed bitmap load leaves the icon an empty face-coloured square.
INT_PTR CPickColorDlg::Run(HINSTANCE instance, HWND owner) {
  m_dropper =
      static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(IDB_PICK), IMAGE_BITMAP, 0, 0, 0));
  m_dragCursor = LoadCursorA(instance, MAKEINTRESOURCEA(IDCUR_PICK));
  return DoModal(instance, IDD_PICK_COLOR, owner);
}

INT_PTR CPickColorDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      OnButtonDown(lParam);
      return TRUE;
    case WM_MOUSEMOVE:
      OnMouseMove();
      return TRUE;
    case WM_LBUTTONUP:
      OnDrop();
      return TRUE;
    // Capture taken away by another window ends the drag without EndDrag; EndDrag itself clears
    // m_dragging before ReleaseCapture, so this message then finds nothing to do.
    case WM_CAPTURECHANGED:
      m_dragging = false;
      return TRUE;
    case WM_DRAWITEM:
      return OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    default:
      return Dialog::HandleMessage(message, wParam, lParam);
  }
}

bool CPickColorDlg::OnInitDialog() {
  ShowColor(m_color);
  return true;
}

bool CPickColorDlg::OnCommand(int id) {
  switch (id) {
    case IDC_PICK_GET_COLOR:
      OnGetColor();
      return true;
    case IDOK:
      // Read at OK only, so AddPosition stays false after Cancel.
      m_addPosition = IsChecked(IDC_PICK_ADD_POSITION);
      EndModal(IDOK);
      return true;
    case IDCANCEL:
      // Escape during a drag ends the drag, not the dialog.
      if (m_dragging)
        EndDrag();
      else
        EndModal(IDCANCEL);
      return true;
    default:
      return false;
  }
}

void CPickColorDlg::OnGetColor() {
  CHOOSECOLORA chooser{};
  chooser.lStructSize = sizeof chooser;
  chooser.hwndOwner = Handle();
  // CC_RGBINIT opens the chooser on the current colour, and m_customColors keeps the user's custom
  // colours from one opening to the next while this dialog object lives; a cancelled chooser
  // changes nothing.
  chooser.rgbResult = m_color;
  chooser.lpCustColors = m_customColors;
  chooser.Flags = CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT;
  if (ChooseColorA(&chooser)) ShowColor(chooser.rgbResult);
}

void CPickColorDlg::OnButtonDown(LPARAM lParam) {
  // lParam holds client coordinates, as ChildWindowFromPoint wants them, packed as signed 16-bit
  // values, hence the short casts; only a press on the dropper icon starts a drag.
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (ChildWindowFromPoint(Handle(), point) != Item(IDC_PICK_ICON)) return;
  SetCapture(Handle());
  SetCursor(m_dragCursor);
  m_dragging = true;
}

void CPickColorDlg::OnMouseMove() {
  if (!m_dragging) return;
  POINT point{};
  // The position comes from GetCursorPos, not from lParam, which is relative to the dialog; under
  // capture the pointer can be anywhere on the screen, other monitors included.
  GetCursorPos(&point);
  m_position = {point.x, point.y};
  char text[32];
  std::snprintf(text, sizeof text, "%d, %d", static_cast<int>(point.x), static_cast<int>(point.y));
  SetItemText(IDC_PICK_POSITION, text);
  ShowColor(ScreenPixel(point));
}

// The point where the dropper is let go is the one picked.
void CPickColorDlg::OnDrop() {
  OnMouseMove();
  EndDrag();
}

void CPickColorDlg::EndDrag() {
  if (!m_dragging) return;
  m_dragging = false;
  ReleaseCapture();
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // the arrow
}

bool CPickColorDlg::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlID == IDC_PICK_ICON)
    DrawDropper(item);
  else if (item.CtlID == IDC_PICK_SWATCH)
    DrawSwatch(item);
  else
    return false;
  return true;
}

void CPickColorDlg::DrawDropper(const DRAWITEMSTRUCT& item) {
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_3DFACE));
  BITMAP picture{};
  if (m_dropper == nullptr || GetObjectA(m_dropper, sizeof picture, &picture) == 0) return;
  HDC source = CreateCompatibleDC(item.hDC);
  HGDIOBJ old = SelectObject(source, m_dropper);
  // Drawn for 96 DPI; the control around it grows with the dialog's font.
  const int dpi = WindowDpi(item.hwndItem);
  const int width = ScaleToDpi(picture.bmWidth, dpi);
  const int height = ScaleToDpi(picture.bmHeight, dpi);
  // Centres the scaled picture: a control from 10 to 50 and a 32-pixel picture give left (60 - 32)
  // / 2 = 14, leaving 4 pixels on each side.
  const int left = (item.rcItem.left + item.rcItem.right - width) / 2;
  const int top = (item.rcItem.top + item.rcItem.bottom - height) / 2;
  GdiTransparentBlt(item.hDC, left, top, width, height, source, 0, 0, picture.bmWidth,
                    picture.bmHeight, kDropperBackground);
  // The old bitmap goes back into the memory context before DeleteDC, so m_dropper is free to be
  // selected again at the next paint.
  SelectObject(source, old);
  DeleteDC(source);
}

void CPickColorDlg::DrawSwatch(const DRAWITEMSTRUCT& item) {
  HBRUSH brush = CreateSolidBrush(m_color);
  FillRect(item.hDC, &item.rcItem, brush);
  DeleteObject(brush);
  FrameRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void CPickColorDlg::ShowColor(ColorValue color) {
  // m_color is set before the repaint because DrawSwatch reads it; UpdateWindow paints at once, so
  // the swatch keeps up during a drag.
  m_color = color;
  InvalidateRect(Item(IDC_PICK_SWATCH), nullptr, TRUE);
  UpdateWindow(Item(IDC_PICK_SWATCH));
  SetItemText(IDC_PICK_RGB, ColorDecimalText(color));
  SetItemText(IDC_PICK_HEX, ColorHexText(color));
}
