// CMeasurePathDlg: the measure path dialog.
#include "editor/measure_path_dlg_win32.h"

#include "editor/pointer_display_win32.h"
#include "measure_path_dlg_ids.h"

INT_PTR CMeasurePathDlg::Run(HINSTANCE instance, HWND owner) {
  return DoModal(instance, IDD_MEASURE_PATH, owner);
}

INT_PTR CMeasurePathDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // WM_HOTKEY carries the registration's id in wParam; OnHotkey ignores ids it did not register.
    case WM_HOTKEY:
      OnHotkey(wParam);
      return TRUE;
    // FALSE reports the message as unhandled, so the default destruction still runs after the
    // hotkeys and the timer are released.
    case WM_DESTROY:
      OnDestroy();
      return FALSE;
    default:
      return Dialog::HandleMessage(message, wParam, lParam);
  }
}

bool CMeasurePathDlg::OnInitDialog() {
  // The timer keeps the texts of unstored points following the pointer; both hotkeys belong to
  // this window and are released in OnDestroy.
  m_pointerTimer.Start(Handle());
  m_point1Key.Register(Handle(), "^!1");
  m_point2Key.Register(Handle(), "^!2");
  // Filled once now, so the fields are not blank until the first timer tick.
  ShowMeasure();
  return true;
}

bool CMeasurePathDlg::OnTimer(UINT_PTR id) {
  if (id != PointerTimer::kId) return false;
  ShowMeasure();
  return true;
}

void CMeasurePathDlg::OnHotkey(WPARAM id) {
  // Only the two registered ids store a point; any other id returns without redrawing.
  if (m_point1Key.Is(id))
    m_measure.Store(PathMeasure::kPoint1, PointerPosition());
  else if (m_point2Key.Is(id))
    m_measure.Store(PathMeasure::kPoint2, PointerPosition());
  else
    return;
  ShowMeasure();
}

// OK and Cancel both end here.
void CMeasurePathDlg::OnDestroy() {
  m_point1Key.Unregister();
  m_point2Key.Unregister();
  m_pointerTimer.Stop();
}

void CMeasurePathDlg::ShowMeasure() {
  const ScreenPoint pointer = PointerPosition();
  ShowChangedText(Item(IDC_MEASURE_POINT1), m_measure.PointText(PathMeasure::kPoint1, pointer));
  ShowChangedText(Item(IDC_MEASURE_POINT2), m_measure.PointText(PathMeasure::kPoint2, pointer));
  // All three texts use one pointer sample: with neither point stored, both points show the same
  // position and the distance reads ( 0, 0 ).
  ShowChangedText(Item(IDC_MEASURE_RELATIVE), m_measure.DistanceText(pointer));
}
