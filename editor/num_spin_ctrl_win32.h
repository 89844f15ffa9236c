// CNumSpinCtrl: the up-down arrows beside a CNumEdit. They step the edit's number by 1 within
// its range and write it into the edit; the edit keeps the number, so the page reads it there.
//
// Attaches to a spin control its dialog created; the dialog owns the window. User-interface
// thread only.
#pragma once

#include <windows.h>

#include "editor/num_edit_win32.h"

class CNumSpinCtrl {
 public:
  // Makes `edit` the spin's buddy, sets the spin's range to the edit's and shows `value`.
  void Attach(HWND spin, CNumEdit& edit, long long value);
};
