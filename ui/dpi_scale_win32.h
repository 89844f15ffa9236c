// The DPI a window is shown at, and the program's bitmaps, drawn for 96 DPI, stretched to it.
// User-interface thread only.
#pragma once

#include <windows.h>

#include "ui/gdi_object_win32.h"
#include "ui/dpi_scale.h"

// The window's DPI where the system tells each window's (per-monitor), else the screen's.
int WindowDpi(HWND window);
// The bitmap resource loaded with LoadImage's `flags`, stretched from 96 DPI to `dpi`; owned by
// the caller. nullptr when the resource cannot be loaded.
GdiObject<HBITMAP> LoadBitmapAtDpi(HINSTANCE instance, int bitmapId, UINT flags, int dpi);
