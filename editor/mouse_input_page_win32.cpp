// CMouseInputPage: the mouse page.
#include "editor/mouse_input_page_win32.h"

#include <climits>

#include "ui/shell_open_win32.h"
#include "editor/combo_box_win32.h"
#include "editor/insert_page_lines.h"
#include "editor/measure_path_dlg_win32.h"
#include "editor/pointer_display_win32.h"

namespace {

const char* const kClickOptions[] = {"Left Click", "Right Click", "Double Click", "Left Down",
                                     "Left Up",    "Right Down",  "Right Up"};
// Clicks per line run from 1 to 999999.
constexpr NumericRange kCountRange{1, 999999};
// A relative move may go left or up.
constexpr NumericRange kDistanceRange{INT_MIN, INT_MAX};

}  // namespace

INT_PTR CMouseInputPage::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_HOTKEY:
      OnHotkey(wParam);
      return TRUE;
    case WM_COMMAND:
      // Only a selection change in the click options is handled here; every other WM_COMMAND, the
      // insert buttons included, goes on to InputPage.
      if (LOWORD(wParam) == IDC_MOUSE_CLICK_OPTIONS && HIWORD(wParam) == CBN_SELCHANGE) {
        OnClickOptionChanged();
        return TRUE;
      }
      return InputPage::HandleMessage(message, wParam, lParam);
    default:
      return InputPage::HandleMessage(message, wParam, lParam);
  }
}

bool CMouseInputPage::OnInitDialog() {
  FillComboBox(Item(IDC_MOUSE_CLICK_OPTIONS), kClickOptions);
  // The click count always shows a number. The relative fields may be left empty, because their
  // insert reads the raw texts rather than Value, so an emptied field never becomes INT_MIN.
  m_clickCount.Attach(Item(IDC_MOUSE_CLICK_COUNT), kCountRange, CNumEdit::Empty::kShowsValue);
  m_clickSpin.Attach(Item(IDC_MOUSE_CLICK_SPIN), m_clickCount, 1);
  m_relativeX.Attach(Item(IDC_MOUSE_RELATIVE_X), kDistanceRange, CNumEdit::Empty::kAllowed);
  m_relativeY.Attach(Item(IDC_MOUSE_RELATIVE_Y), kDistanceRange, CNumEdit::Empty::kAllowed);
  m_helpLink.Attach(Item(IDC_MOUSE_HELP_LINK));
  m_measureLink.Attach(Item(IDC_MOUSE_MEASURE_LINK));
  // The hotkey is registered to this page's window, so it fires wherever the pointer is; OnHotkey
  // filters by id.
  m_pointKey.Register(Handle(), "^!p");
  // Shown before the timer starts, so the position fields are filled at once.
  ShowPointer();
  m_pointerTimer.Start(Handle());
  return true;
}

bool CMouseInputPage::OnCommand(int id) {
  switch (id) {
    case IDC_MOUSE_CLICK_INSERT:
      OnInsertClick();
      return true;
    case IDC_MOUSE_MOVE_INSERT:
      OnInsertMove();
      return true;
    case IDC_MOUSE_RELATIVE_INSERT:
      OnInsertRelativeMove();
      return true;
    case IDC_MOUSE_MEASURE_LINK:
      OnMeasure();
      return true;
    case IDC_MOUSE_HELP_LINK:
      OpenHtmlManualOrSay(Handle());
      return true;
    default:
      return false;
  }
}

bool CMouseInputPage::OnTimer(UINT_PTR id) {
  if (id != PointerTimer::kId) return false;
  ShowPointer();
  return true;
}

void CMouseInputPage::ShowPointer() {
  // Kept as well as shown: the hotkey copies this stored position rather than a fresh reading, so
  // the move fields get exactly what the user saw.
  m_shownPointer = PointerPosition();
  ShowChangedText(Item(IDC_MOUSE_POINT_X), std::to_string(m_shownPointer.m_x));
  ShowChangedText(Item(IDC_MOUSE_POINT_Y), std::to_string(m_shownPointer.m_y));
}

// Presses and releases have no count: their count field is off while they are chosen.
void CMouseInputPage::OnClickOptionChanged() {
  // Nothing resets the count while it is disabled; OnInsertClick still passes m_clickCount.Value()
  // and leaves it to MouseClickLine whether the count is used.
  const bool counted = ClickOptionTakesCount(ComboBoxText(Item(IDC_MOUSE_CLICK_OPTIONS)));
  EnableWindow(Item(IDC_MOUSE_CLICK_COUNT), counted);
  EnableWindow(Item(IDC_MOUSE_CLICK_SPIN), counted);
}

void CMouseInputPage::OnInsertClick() {
  Editor().InsertActionLine(
      MouseClickLine(ComboBoxText(Item(IDC_MOUSE_CLICK_OPTIONS)), m_clickCount.Value()));
}

void CMouseInputPage::OnInsertMove() {
  // Refused fields stop the insert before any line is built; MouseMoveLine may still return no
  // line, which inserts nothing.
  if (RefusesCoordinates(IDC_MOUSE_MOVE_X, IDC_MOUSE_MOVE_Y)) return;
  const std::optional<ActionLine> line =
      MouseMoveLine(ItemText(IDC_MOUSE_MOVE_X), ItemText(IDC_MOUSE_MOVE_Y));
  if (line) Editor().InsertActionLine(*line);
}

void CMouseInputPage::OnInsertRelativeMove() {
  if (RefusesCoordinates(IDC_MOUSE_RELATIVE_X, IDC_MOUSE_RELATIVE_Y)) return;
  const std::optional<ActionLine> line =
      RelativeMoveLine(ItemText(IDC_MOUSE_RELATIVE_X), ItemText(IDC_MOUSE_RELATIVE_Y));
  if (line) Editor().InsertActionLine(*line);
}

void CMouseInputPage::OnMeasure() {
  // The page's timer pauses while the modal dialog runs its own pointer timer, and it restarts
  // after either result.
  m_pointerTimer.Stop();
  CMeasurePathDlg measure;
  // Only OK copies the distance; Cancel leaves the relative fields as they were. Example: point 1
  // (100, 200) and point 2 (150, 180) give 50 and -20; with a point unstored, OK writes 0 and 0.
  if (measure.Run(GetModuleHandleA(nullptr), Editor().EditorWindow()) == IDOK) {
    SetItemText(IDC_MOUSE_RELATIVE_X, std::to_string(measure.Distance().m_x));
    SetItemText(IDC_MOUSE_RELATIVE_Y, std::to_string(measure.Distance().m_y));
  }
  m_pointerTimer.Start(Handle());
}

void CMouseInputPage::OnHotkey(WPARAM id) {
  if (!m_pointKey.Is(id)) return;
  // The absolute move fields get m_shownPointer, the position the timer last displayed.
  SetItemText(IDC_MOUSE_MOVE_X, std::to_string(m_shownPointer.m_x));
  SetItemText(IDC_MOUSE_MOVE_Y, std::to_string(m_shownPointer.m_y));
}
