// The two window messages by which automation.dll reports input events to the recorder's window:
// the one contract between the hook library and the program. Constants only.
#pragma once

// wParam: the mouse message; lParam: the position of a move (x and y as signed 16-bit halves),
// the window under the pointer for a button, or for the wheel a low word not 0 for a turn away
// from the user.
constexpr unsigned kMouseEventMessage = 0x0400 + 15;
// wParam: the virtual-key code; the high word of lParam: kKeyPressed or kKeyReleased.
constexpr unsigned kKeyEventMessage = 0x0400 + 16;
constexpr unsigned kKeyPressed = 0x0100;
constexpr unsigned kKeyReleased = 0x0101;
