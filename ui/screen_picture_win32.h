// Pixels of the screen as a picture: the whole virtual screen (every monitor) captured in one
// grab, a rectangle cut out of it, and PNG encoding by Windows Imaging Component into a file or
// into memory. Values and free functions; COM must run on the calling thread for the encoding.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Top-down rows of 24-bit blue-green-red pixels, each row padded to four bytes, with the screen
// position of the top-left pixel.
struct ScreenPicture {
  int m_left = 0;
  int m_top = 0;
  int m_width = 0;
  int m_height = 0;
  UINT m_stride = 0;
  std::vector<BYTE> m_bytes;

  // The header that draws these rows with SetDIBitsToDevice or StretchDIBits.
  BITMAPINFO DrawingInfo() const;
};

// False when the screen could not be read.
bool CaptureVirtualScreen(ScreenPicture& pixels);

// The part of `pixels` inside `screenRect` (screen coordinates); empty where they do not meet.
ScreenPicture CutOut(const ScreenPicture& pixels, const RECT& screenRect);

// The picture as a PNG file at `path`, or as the bytes of one; false (and nothing, or "") when
// the encoder fails.
bool SavePng(const ScreenPicture& pixels, const std::wstring& path);
std::string EncodePng(const ScreenPicture& pixels);
