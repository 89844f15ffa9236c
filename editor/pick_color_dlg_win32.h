// CPickColorDlg: the modal pick colour dialog (resource 201). The user takes a colour from the
// standard colour chooser, or drags the dropper icon anywhere on the screen: every point it
// passes becomes the picked colour and position. The swatch shows the colour and repaints
// itself whenever it is uncovered.
//
// Built anew for every use on the caller's stack; the results are valid after OK and start as
// black, position 0, 0 and the add-position box unticked. User-interface thread only.
#pragma once

#include "ui/dialog_win32.h"
#include "editor/color_text.h"
#include "editor/screen_point.h"

class CPickColorDlg : public Dialog {
 public:
  CPickColorDlg();
  ~CPickColorDlg() override;

  // Modal: IDOK or IDCANCEL, -1 when the dialog could not be shown.
  INT_PTR Run(HINSTANCE instance, HWND owner);

  ColorValue Color() const { return m_color; }
  // Whether "Check to add position for picked color" was ticked at OK.
  bool AddPosition() const { return m_addPosition; }
  // The screen position of the last point the dropper passed.
  ScreenPoint Position() const { return m_position; }

 protected:
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void OnGetColor();
  void OnButtonDown(LPARAM lParam);
  void OnMouseMove();
  void OnDrop();
  void EndDrag();
  bool OnDrawItem(const DRAWITEMSTRUCT& item);
  void DrawDropper(const DRAWITEMSTRUCT& item);
  void DrawSwatch(const DRAWITEMSTRUCT& item);
  void ShowColor(ColorValue color);

  ColorValue m_color = 0;
  bool m_addPosition = false;
  ScreenPoint m_position;
  bool m_dragging = false;
  HBITMAP m_dropper = nullptr;
  HCURSOR m_dragCursor = nullptr;
  COLORREF m_customColors[16] = {};
};
