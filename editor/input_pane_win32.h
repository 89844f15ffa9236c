// InputPane: the robot editor's input pane, a child window that stacks collapsible sections, each
// a title bar with an expand/collapse button above one page. A page is shown only while its
// section is expanded; the pane scrolls when the expanded sections do not fit.
//
// Owned by the editor and destroyed with it; the pages are owned by the editor too and are only
// placed, shown and hidden here. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "app/window.h"

class InputPane : public Window {
public:
  // The pane at its place in the editor's client area.
  bool Create(HINSTANCE instance, HWND editor);
  // Adds a section below the others; `page` is a child of this pane.
  void AddSection(const std::string& title, HWND page, bool expanded);
  bool IsExpanded(std::size_t section) const { return m_sections.at(section).m_expanded; }

protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnCommand(int id) override;

private:
  struct Section {
    HWND m_titleBar = nullptr;
    HWND m_page = nullptr;
    bool m_expanded = false;
  };

  void Toggle(std::size_t section);
  // Places the title bars and the shown pages from the top, less the scrolled distance.
  void Layout();
  int ContentHeight() const;
  void OnVerticalScroll(int request);
  void ScrollTo(int position);
  LRESULT OnEraseBackground(HDC dc);

  HINSTANCE m_instance = nullptr;
  std::vector<Section> m_sections;
  int m_scrolled = 0;
};
