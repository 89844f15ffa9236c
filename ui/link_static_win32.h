// LinkStatic: a static text drawn as a link, blue and underlined, with the hand pointer over it.
// The static needs SS_NOTIFY, so that a click reaches its dialog as a command; a double-click
// is one click, so that it opens what the link opens once.
//
// Attaches to a static its dialog created; the dialog owns the window. The object owns the
// underlined font and must outlive the static's painting. User-interface thread only.
#pragma once

#include <string>

#include "ui/subclassed_control_win32.h"

class LinkStatic : public SubclassedControl {
 public:
  ~LinkStatic() override;

  bool Attach(HWND link);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnPaint();

  HFONT m_font = nullptr;
};
