// InputPane: the robot editor's input pane, a child window in the pane colour that stacks
// collapsible sections. Each section is a title bar (a picture of its title) with an
// expand/collapse arrow button, above one page; a page is shown only while its section is
// expanded. Clicking the arrow or the title bar expands or collapses the section; the pane
// scrolls when the expanded sections do not fit. Its sizes and pictures follow the editor's DPI.
//
// Owned by the editor and destroyed with it; the pages are owned by the editor too and are only
// placed, shown and hidden here. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "ui/gdi_object_win32.h"
#include "ui/window_win32.h"
#include "ui/dpi_scale.h"

class InputPane : public Window {
 public:
  // The pane at its place in the editor's client area.
  bool Create(HINSTANCE instance, HWND editor);
  // Adds a section below the others. `titleBitmap` is the title bar's picture and `title` the
  // arrow button's text; `page` is a child of this pane.
  void AddSection(int titleBitmap, const std::string& title, HWND page, bool expanded);
  // Places, sizes and draws everything again for the editor's DPI, once that has changed.
  void ApplyDpi();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(int id) override;

 private:
  struct Section {
    int m_titleBitmap = 0;
    GdiObject<HBITMAP> m_title;
    HWND m_arrow = nullptr;
    HWND m_page = nullptr;
    bool m_expanded = false;
    int m_top = 0;  // of the title bar, in client coordinates
  };

  // Pixels laid out at 96 DPI, at the pane's DPI.
  int Scaled(int pixels) const { return ScaleToDpi(pixels, m_dpi); }
  void LoadPictures();
  void Toggle(std::size_t section);
  void ShowArrow(const Section& section);
  // Places the title bars and the shown pages from the top, less the scrolled distance.
  void Layout();
  int ContentHeight() const;
  void OnVerticalScroll(int request);
  void ScrollTo(int position);
  void OnClick(int y);
  void OnPaint();
  LRESULT OnEraseBackground(HDC dc);

  HINSTANCE m_instance = nullptr;
  int m_dpi = kStandardDpi;
  GdiObject<HBITMAP> m_expandArrow;
  GdiObject<HBITMAP> m_collapseArrow;
  std::vector<Section> m_sections;
  int m_scrolled = 0;
};
