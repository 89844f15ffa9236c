// LinkStatic: painting and the pointer of a link.
#include "ui/link_static_win32.h"

#include "ui/dialog_win32.h"

namespace {

// Blue, the usual colour of a link, set as the text colour on each paint.
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
const char* const kHandCursor = MAKEINTRESOURCEA(32649);

}  // namespace

// Detaching first stops this object's painting before its font is deleted; the base destructor's
// own Detach then finds nothing left to undo.
LinkStatic::~LinkStatic() {
  Detach();
  if (m_font != nullptr) DeleteObject(m_font);
}

bool LinkStatic::Attach(HWND link) {
  if (!SubclassedControl::Attach(link)) return false;
  LOGFONTA face = {};
  // The underlined font copies the static's current font; if no font is set, GetObjectA fails and
  // `face` stays zeroed.
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(link, WM_GETFONT, 0, 0)), sizeof face, &face);
  face.lfUnderline = TRUE;
  // A second Attach replaces the font, so the one made for the earlier static is deleted here.
  if (m_font != nullptr) DeleteObject(m_font);
  m_font = CreateFontIndirectA(&face);
  // Repaints at once, so the static shows as a link without waiting for its next paint.
  InvalidateRect(link, nullptr, TRUE);
  return true;
}

LRESULT LinkStatic::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SETCURSOR:
      // Returning TRUE stops the default handling, which would set the pointer back to the class
      // cursor.
      SetCursor(LoadCursorA(nullptr, kHandCursor));
      return TRUE;
    case WM_LBUTTONDBLCLK:
      return 0;  // its first click was the command; the static would send another
    default:
      return DefaultHandling(message, wParam, lParam);
  }
}

void LinkStatic::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client = {};
  GetClientRect(Handle(), &client);
  // The dialog's own background behind the text, as for its other statics.
  auto background = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(Handle()), WM_CTLCOLORSTATIC,
                                                          reinterpret_cast<WPARAM>(dc),
                                                          reinterpret_cast<LPARAM>(Handle())));
  // The 3D face colour is used when the dialog answers with no brush.
  FillRect(dc, &client, background != nullptr ? background : GetSysColorBrush(COLOR_3DFACE));
  const std::string text = WindowText(Handle());
  SetTextColor(dc, kLinkColour);
  // Transparent, so the text cells keep the background just filled in.
  SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previous =
      SelectObject(dc, m_font != nullptr ? m_font : GetStockObject(DEFAULT_GUI_FONT));
  // DT_NOPREFIX shows an '&' in the text as itself instead of underlining the next letter.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &client,
            DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  // The previous font goes back into the DC before EndPaint, so it does not keep our font
  // selected.
  SelectObject(dc, previous);
  EndPaint(Handle(), &paint);
}
