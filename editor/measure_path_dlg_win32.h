// CMeasurePathDlg: the modal measure path dialog (resource 200). While it is open, Ctrl+Alt+1 and
// Ctrl+Alt+2 store the pointer's screen position as point 1 and point 2, wherever the pointer is;
// it shows both points and the distance between them, live while a point is not stored.
//
// Built anew for every use on the caller's stack; after OK, Distance is point 2 minus point 1
// (0, 0 unless both were stored). Its hotkeys and timer live exactly as long as its window.
// User-interface thread only.
#pragma once

#include "ui/dialog_win32.h"
#include "editor/path_measure.h"
#include "editor/pointer_display_win32.h"
#include "editor/window_hotkey_win32.h"

class CMeasurePathDlg : public Dialog {
 public:
  // Modal: IDOK or IDCANCEL, -1 when the dialog could not be shown.
  INT_PTR Run(HINSTANCE instance, HWND owner);
  ScreenPoint Distance() const { return m_measure.Distance(); }

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnTimer(UINT_PTR id) override;

 private:
  void OnHotkey(WPARAM id);
  void OnDestroy();
  void ShowMeasure();

  PathMeasure m_measure;
  WindowHotkey m_point1Key;
  WindowHotkey m_point2Key;
  PointerTimer m_pointerTimer;
};
