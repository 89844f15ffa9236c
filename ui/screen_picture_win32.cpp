// Capturing the screen and encoding it as PNG.
#include "ui/screen_picture_win32.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/imaging_factory_win32.h"
#include "ui/gdi_object_win32.h"

namespace {

// Three bytes per pixel, rounded up to a multiple of four. Example: width 5 gives 15 bytes, and
// (15 + 3) & ~3 = 16.
UINT StrideOf(int width) { return static_cast<UINT>((width * 3 + 3) & ~3); }

// Fills `target` with one PNG frame of the picture; the encoder is committed only after the frame
// is.
bool EncodePngInto(IWICImagingFactory& factory, const ScreenPicture& pixels, IStream* target) {
  auto encoder = Made<IWICBitmapEncoder>([&](IWICBitmapEncoder** out) {
    return factory.CreateEncoder(GUID_ContainerFormatPng, nullptr, out);
  });
  if (!encoder || FAILED(encoder->Initialize(target, WICBitmapEncoderNoCache))) return false;
  auto frame = Made<IWICBitmapFrameEncode>(
      [&](IWICBitmapFrameEncode** out) { return encoder->CreateNewFrame(out, nullptr); });
  // SetPixelFormat may change `format` to one the encoder prefers; the bytes are only ever 24-bit
  // blue-green-red, so any other answer fails.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (!frame || FAILED(frame->Initialize(nullptr)) ||
      FAILED(
          frame->SetSize(static_cast<UINT>(pixels.m_width), static_cast<UINT>(pixels.m_height))) ||
      FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    return false;
  }
  // All rows are written in one call, with the stride telling the encoder where each padded row
  // starts.
  return SUCCEEDED(frame->WritePixels(static_cast<UINT>(pixels.m_height), pixels.m_stride,
                                      static_cast<UINT>(pixels.m_bytes.size()),
                                      const_cast<BYTE*>(pixels.m_bytes.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

BITMAPINFO ScreenPicture::DrawingInfo() const {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = m_width;
  info.bmiHeader.biHeight = -m_height;  // top-down, as the encoder wants the rows
  info.bmiHeader.biPlanes = 1;
  // 24 bits per pixel with BI_RGB (no compression) matches the row layout that StrideOf computes.
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool CaptureVirtualScreen(ScreenPicture& pixels) {
  // The virtual screen's origin is negative when a monitor lies left of or above the primary one.
  pixels.m_left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  pixels.m_top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  pixels.m_width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  pixels.m_height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (pixels.m_width <= 0 || pixels.m_height <= 0) return false;
  pixels.m_stride = StrideOf(pixels.m_width);
  // The buffer starts zeroed, so the padding bytes at the end of each row are zero.
  pixels.m_bytes.assign(
      static_cast<std::size_t>(pixels.m_stride) * static_cast<std::size_t>(pixels.m_height), 0);
  BITMAPINFO info = pixels.DrawingInfo();

  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  HDC memory = CreateCompatibleDC(screen);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, pixels.m_width, pixels.m_height));
  bool copied = false;
  if (memory != nullptr && bitmap.get() != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap.get());
    copied = BitBlt(memory, 0, 0, pixels.m_width, pixels.m_height, screen, pixels.m_left,
                    pixels.m_top, SRCCOPY | CAPTUREBLT) != 0;
    // The bitmap is taken out of the memory DC before GetDIBits, which wants it not to be selected
    // into any DC.
    SelectObject(memory, old);
    // GetDIBits turns the device bitmap into the top-down 24-bit rows that `info` describes; it
    // counts as a capture only if every row was copied.
    copied = copied && GetDIBits(memory, bitmap.get(), 0, static_cast<UINT>(pixels.m_height),
                                 pixels.m_bytes.data(), &info, DIB_RGB_COLORS) == pixels.m_height;
  }
  // The bitmap itself is freed when `bitmap` goes out of scope, after it has left the DC.
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copied;
}

// Clips `screenRect` to the picture. Example: a picture with left -1920 and width 3840, and a rect
// from -100 to 100, gives left -100 and width 200; each row is read from byte (-100 + 1920) * 3 of
// its source row.
ScreenPicture CutOut(const ScreenPicture& pixels, const RECT& screenRect) {
  const int left = std::max(static_cast<int>(screenRect.left), pixels.m_left);
  const int top = std::max(static_cast<int>(screenRect.top), pixels.m_top);
  const int right = std::min(static_cast<int>(screenRect.right), pixels.m_left + pixels.m_width);
  const int bottom = std::min(static_cast<int>(screenRect.bottom), pixels.m_top + pixels.m_height);
  ScreenPicture part;
  // When they do not meet, the result has zero width and height and no bytes.
  if (right <= left || bottom <= top) return part;
  part.m_left = left;
  part.m_top = top;
  part.m_width = right - left;
  part.m_height = bottom - top;
  part.m_stride = StrideOf(part.m_width);
  part.m_bytes.assign(
      static_cast<std::size_t>(part.m_stride) * static_cast<std::size_t>(part.m_height), 0);
  for (int y = 0; y < part.m_height; ++y) {
    const std::size_t from = static_cast<std::size_t>(top - pixels.m_top + y) * pixels.m_stride +
                             static_cast<std::size_t>(left - pixels.m_left) * 3;
    // Only the pixels of each row are copied; the new padding stays zero.
    std::memcpy(&part.m_bytes[static_cast<std::size_t>(y) * part.m_stride], &pixels.m_bytes[from],
                static_cast<std::size_t>(part.m_width) * 3);
  }
  return part;
}

bool SavePng(const ScreenPicture& pixels, const std::wstring& path) {
  auto factory = CreateImagingFactory();
  if (!factory) return false;
  auto stream = Made<IWICStream>([&](IWICStream** out) { return factory->CreateStream(out); });
  // The file is only written to through this stream, so the encoder needs no read access.
  if (!stream || FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE))) return false;
  return EncodePngInto(*factory, pixels, stream.get());
}

std::string EncodePng(const ScreenPicture& pixels) {
  auto factory = CreateImagingFactory();
  if (!factory) return std::string();
  auto stream =
      Made<IStream>([](IStream** out) { return CreateStreamOnHGlobal(nullptr, TRUE, out); });
  if (!stream || !EncodePngInto(*factory, pixels, stream.get())) return std::string();
  HGLOBAL memory = nullptr;
  STATSTG status{};
  if (FAILED(GetHGlobalFromStream(stream.get(), &memory)) ||
      FAILED(stream->Stat(&status, STATFLAG_NONAME))) {
    return std::string();
  }
  const void* bytes = GlobalLock(memory);
  if (bytes == nullptr) return std::string();
  std::string png(static_cast<const char*>(bytes),
                  static_cast<std::size_t>(status.cbSize.QuadPart));
  // Unlocked after the bytes are copied; the memory itself goes with `stream`.
  GlobalUnlock(memory);
  return png;
}
