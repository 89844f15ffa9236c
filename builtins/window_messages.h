// The window-message numbers and flags that the portable window and control built-ins send, so
// that they need no system header; builtins/window_win32.cpp checks each against the system's.
#pragma once

namespace winmsg {

constexpr unsigned kSetText = 0x000C;
constexpr unsigned kClose = 0x0010;
constexpr unsigned kKeyDown = 0x0100;
constexpr unsigned kKeyUp = 0x0101;
constexpr unsigned kCommand = 0x0111;
constexpr unsigned kLButtonDown = 0x0201;
constexpr unsigned kRButtonDown = 0x0204;
constexpr unsigned kMButtonDown = 0x0207;

constexpr unsigned kEmGetSel = 0x00B0;
constexpr unsigned kEmGetLineCount = 0x00BA;
constexpr unsigned kEmLineIndex = 0x00BB;
constexpr unsigned kEmReplaceSel = 0x00C2;
constexpr unsigned kEmGetLine = 0x00C4;
constexpr unsigned kEmLineFromChar = 0x00C9;
constexpr unsigned kBmGetCheck = 0x00F0;

constexpr unsigned kCbAddString = 0x0143;
constexpr unsigned kCbDeleteString = 0x0144;
constexpr unsigned kCbGetCurSel = 0x0147;
constexpr unsigned kCbGetLbText = 0x0148;
constexpr unsigned kCbGetLbTextLen = 0x0149;
constexpr unsigned kCbSelectString = 0x014D;
constexpr unsigned kCbSetCurSel = 0x014E;
constexpr unsigned kCbShowDropDown = 0x014F;
constexpr unsigned kCbFindStringExact = 0x0158;

constexpr unsigned kLbAddString = 0x0180;
constexpr unsigned kLbDeleteString = 0x0182;
constexpr unsigned kLbSetCurSel = 0x0186;
constexpr unsigned kLbGetCurSel = 0x0188;
constexpr unsigned kLbGetText = 0x0189;
constexpr unsigned kLbGetTextLen = 0x018A;
constexpr unsigned kLbSelectString = 0x018C;
constexpr unsigned kLbFindStringExact = 0x01A2;

constexpr unsigned kTcmGetCurSel = 0x130B;
constexpr unsigned kSbGetParts = 0x0406;

// Mouse-key state flags of button messages.
constexpr unsigned kMkLButton = 0x0001;
constexpr unsigned kMkRButton = 0x0002;
constexpr unsigned kMkMButton = 0x0010;
// Answers and notification codes.
constexpr int kBstChecked = 1;
constexpr int kCbnSelChange = 1;
constexpr int kCbnSelEndOk = 9;
constexpr int kLbnSelChange = 1;
constexpr int kLbnDblClk = 2;
// Show commands and virtual keys.
constexpr int kSwHide = 0;
constexpr int kSwShowNoActivate = 4;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;

}  // namespace winmsg
