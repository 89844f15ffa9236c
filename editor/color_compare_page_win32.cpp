// CColorComparePage: the colour-compare page.
#include "editor/color_compare_page_win32.h"

#include <climits>

#include "ui/shell_open_win32.h"
#include "editor/combo_box_win32.h"
#include "ui/dpi_scale_win32.h"
#include "editor/insert_page_lines.h"
#include "editor/pick_color_dlg_win32.h"
#include "editor/pointer_display_win32.h"

namespace {

// The order matches the comparison list's indexes, which OnInsert stores through CB_GETCURSEL as
// m_comparison.
const char* const kComparisons[] = {"equal", "not equal", "approx"};
// Screen coordinates, negative left of and above the main screen.
constexpr NumericRange kCoordinateRange{INT_MIN, INT_MAX};
constexpr int kColorItemHeight = 16;  // pixels at 96 DPI

}  // namespace

// Hotkey messages go to OnHotkey, and owner-draw requests for the colour list go to DrawColorItem.
// Drawing for other controls and every other message go to InputPage.
INT_PTR CColorComparePage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HOTKEY:
      OnHotkey(wParam);
      return TRUE;
    case WM_DRAWITEM:
      // WM_DRAWITEM carries the control identifier in wParam.
      if (wParam != IDC_COLOR_LIST) return InputPage::HandleMessage(message, wParam, lParam);
      DrawColorItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return InputPage::HandleMessage(message, wParam, lParam);
  }
}

bool CColorComparePage::OnInitDialog() {
  // The page opens in "point under mouse" mode with the point fields disabled.
  CheckRadioButton(Handle(), IDC_COLOR_POINT_UNDER_MOUSE, IDC_COLOR_FOLLOWING_POINT,
                   IDC_COLOR_POINT_UNDER_MOUSE);
  SetFollowingPoint(false);
  m_pointX.Attach(Item(IDC_COLOR_POINT_X), kCoordinateRange, CNumEdit::Empty::kAllowed);
  m_pointY.Attach(Item(IDC_COLOR_POINT_Y), kCoordinateRange, CNumEdit::Empty::kAllowed);
  FillComboBox(Item(IDC_COLOR_COMPARISON), kComparisons);
  HWND colors = Item(IDC_COLOR_LIST);
  const int itemHeight = ScaleToDpi(kColorItemHeight, WindowDpi(colors));
  // For CB_SETITEMHEIGHT, index -1 sets the height of the selection field and index 0 the height
  // of the list's items, so the two look alike.
  SendMessageA(colors, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
  SendMessageA(colors, CB_SETITEMHEIGHT, 0, itemHeight);
  const std::vector<ColorEntry> entries = StartingColorEntries();
  // Inserting at index i keeps the starting entries in order. Each entry's colour goes into the
  // item data that DrawColorItem paints.
  for (std::size_t i = 0; i < entries.size(); ++i) AddColor(entries[i], static_cast<int>(i));
  SendMessageA(colors, CB_SETCURSEL, 0, 0);
  m_getColorLink.Attach(Item(IDC_COLOR_GET_LINK));
  m_helpLink.Attach(Item(IDC_COLOR_HELP_LINK));
  m_pointKey.Register(Handle(), "^!c");
  // This shows the position at once instead of waiting for the first timer tick.
  ShowPointer();
  m_pointerTimer.Start(Handle());
  return true;
}

bool CColorComparePage::OnCommand(int id) {
  switch (id) {
    case IDC_COLOR_POINT_UNDER_MOUSE:
    case IDC_COLOR_FOLLOWING_POINT:
      // Both radio buttons share this case; the check state after the click decides the mode.
      SetFollowingPoint(IsChecked(IDC_COLOR_FOLLOWING_POINT));
      return true;
    case IDC_COLOR_GET_LINK:
      OnGetColor();
      return true;
    case IDC_COLOR_INSERT:
      OnInsert();
      return true;
    case IDC_COLOR_HELP_LINK:
      OpenHtmlManualOrSay(Handle());
      return true;
    default:
      return false;
  }
}

bool CColorComparePage::OnTimer(UINT_PTR id) {
  // A timer that is not the pointer's is left to the caller by returning false.
  if (id != PointerTimer::kId) return false;
  ShowPointer();
  return true;
}

void CColorComparePage::ShowPointer() {
  const ScreenPoint pointer = PointerPosition();
  ShowChangedText(Item(IDC_COLOR_MOUSE_X), "X : " + std::to_string(pointer.m_x));
  ShowChangedText(Item(IDC_COLOR_MOUSE_Y), "Y : " + std::to_string(pointer.m_y));
}

void CColorComparePage::AddColor(const ColorEntry& entry, int index) {
  HWND colors = Item(IDC_COLOR_LIST);
  // CB_INSERTSTRING returns the index it used or a negative error, and the colour is attached only
  // on success.
  const LRESULT at = SendMessageA(colors, CB_INSERTSTRING, static_cast<WPARAM>(index),
                                  reinterpret_cast<LPARAM>(entry.m_text.c_str()));
  if (at >= 0)
    SendMessageA(colors, CB_SETITEMDATA, static_cast<WPARAM>(at),
                 static_cast<LPARAM>(entry.m_color));
}

// The point's fields are for "following point" only.
void CColorComparePage::SetFollowingPoint(bool following) {
  EnableWindow(Item(IDC_COLOR_POINT_X), following);
  EnableWindow(Item(IDC_COLOR_POINT_Y), following);
}

void CColorComparePage::OnGetColor() {
  // The pointer display pauses while the modal pick dialog runs and restarts whatever the dialog's
  // result.
  m_pointerTimer.Stop();
  CPickColorDlg pick;
  if (pick.Run(GetModuleHandleA(nullptr), Editor().EditorWindow()) == IDOK) {
    // The picked colour goes on top at index 0 and becomes the selection.
    AddColor(ColorEntryOf(pick.Color()), 0);
    SendMessageA(Item(IDC_COLOR_LIST), CB_SETCURSEL, 0, 0);
    if (pick.AddPosition()) {
      CheckRadioButton(Handle(), IDC_COLOR_POINT_UNDER_MOUSE, IDC_COLOR_FOLLOWING_POINT,
                       IDC_COLOR_FOLLOWING_POINT);
      SetFollowingPoint(true);
      SetItemText(IDC_COLOR_POINT_X, std::to_string(pick.Position().m_x));
      SetItemText(IDC_COLOR_POINT_Y, std::to_string(pick.Position().m_y));
    }
  }
  m_pointerTimer.Start(Handle());
}

void CColorComparePage::OnInsert() {
  ColorTest test;
  test.m_atPoint = IsChecked(IDC_COLOR_FOLLOWING_POINT);
  // The coordinates are checked only in following-point mode, and a refusal inserts nothing. In
  // the other mode the disabled fields' texts are copied anyway.
  if (test.m_atPoint && RefusesCoordinates(IDC_COLOR_POINT_X, IDC_COLOR_POINT_Y)) return;
  test.m_x = ItemText(IDC_COLOR_POINT_X);
  test.m_y = ItemText(IDC_COLOR_POINT_Y);
  // This is the index into kComparisons, or -1 when nothing is selected.
  test.m_comparison =
      static_cast<int>(SendMessageA(Item(IDC_COLOR_COMPARISON), CB_GETCURSEL, 0, 0));
  test.m_colorText = ComboBoxText(Item(IDC_COLOR_LIST));
  for (const ActionLine& line : ColorTestLines(test)) Editor().InsertActionLine(line);
}

// The radio buttons stay as they are: the point waits for "following point".
void CColorComparePage::OnHotkey(WPARAM id) {
  // WM_HOTKEY messages for other registered keys are ignored.
  if (!m_pointKey.Is(id)) return;
  const ScreenPoint pointer = PointerPosition();
  SetItemText(IDC_COLOR_POINT_X, std::to_string(pointer.m_x));
  SetItemText(IDC_COLOR_POINT_Y, std::to_string(pointer.m_y));
}

// A swatch of the colour, a quarter of the item's width and framed in black, then its text.
void CColorComparePage::DrawColorItem(const DRAWITEMSTRUCT& item) {
  // An itemID of -1 means there is no item to draw.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  RECT swatch = item.rcItem;
  // Example: an item 200 pixels wide gets a swatch 50 wide. The 2-pixel inset leaves 46, and the
  // text starts at left + 52.
  swatch.right = swatch.left + (item.rcItem.right - item.rcItem.left) / 4;
  InflateRect(&swatch, -2, -2);
  // The brush is made for each drawing and deleted after the fill. The stock black brush is not
  // deleted.
  HBRUSH colour = CreateSolidBrush(static_cast<COLORREF>(item.itemData));
  FillRect(item.hDC, &swatch, colour);
  DeleteObject(colour);
  FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT text = item.rcItem;
  text.left = swatch.right + 4;
  const std::string entry = ComboBoxEntryText(item.hwndItem, static_cast<int>(item.itemID));
  // Transparent text keeps the highlight or window fill drawn above.
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(item.hDC, entry.c_str(), static_cast<int>(entry.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
