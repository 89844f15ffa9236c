// Win32 helper of the feedback windows: the picture decoder.
// Engine thread only.
#pragma once

#include <windows.h>

#include <string>

namespace feedback {

// Decodes a BMP, JPEG or GIF image held in memory and renders it scaled to width x height into a
// new bitmap, which the caller owns (DeleteObject). Null when the bytes cannot be decoded.
HBITMAP DecodePicture(const std::string& bytes, int width, int height);

}  // namespace feedback
