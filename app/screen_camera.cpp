// The whole virtual screen as a PNG file, encoded by Windows Imaging Component.
#include "app/screen_camera.h"

#include <windows.h>
#include <wincodec.h>

#include <memory>
#include <vector>

#include "ui/gdi_object_win32.h"
#include "base/com_scope_win32.h"
#include "base/wide_text_win32.h"

namespace {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComRelease>;

// Creates a COM object through `create`, which fills an interface pointer; null when it fails.
template <class Interface, class Create>
ComPtr<Interface> Made(Create create) {
  Interface* made = nullptr;
  if (FAILED(create(&made))) return nullptr;
  return ComPtr<Interface>(made);
}

// Top-down rows of 24-bit blue-green-red pixels, each row padded to four bytes.
struct ScreenPixels {
  int m_width = 0;
  int m_height = 0;
  UINT m_stride = 0;
  std::vector<BYTE> m_bytes;
};

bool CaptureVirtualScreen(ScreenPixels& pixels) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  pixels.m_width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  pixels.m_height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (pixels.m_width <= 0 || pixels.m_height <= 0) return false;
  pixels.m_stride = static_cast<UINT>((pixels.m_width * 3 + 3) & ~3);
  pixels.m_bytes.assign(static_cast<std::size_t>(pixels.m_stride) * static_cast<std::size_t>(pixels.m_height), 0);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.m_width;
  info.bmiHeader.biHeight = -pixels.m_height;  // top-down, as the encoder wants the rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;

  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return false;
  HDC memory = CreateCompatibleDC(screen);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, pixels.m_width, pixels.m_height));
  bool copied = false;
  if (memory != nullptr && bitmap.get() != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap.get());
    copied = BitBlt(memory, 0, 0, pixels.m_width, pixels.m_height, screen, left, top, SRCCOPY | CAPTUREBLT) != 0;
    SelectObject(memory, old);
    copied = copied && GetDIBits(memory, bitmap.get(), 0, static_cast<UINT>(pixels.m_height), pixels.m_bytes.data(),
                                 &info, DIB_RGB_COLORS) == pixels.m_height;
  }
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return copied;
}

bool EncodePng(const ScreenPixels& pixels, const std::wstring& path) {
  auto factory = Made<IWICImagingFactory>([](IWICImagingFactory** out) {
    return CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                            reinterpret_cast<void**>(out));
  });
  if (!factory) return false;
  auto stream = Made<IWICStream>([&](IWICStream** out) { return factory->CreateStream(out); });
  if (!stream || FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE))) return false;
  auto encoder = Made<IWICBitmapEncoder>(
      [&](IWICBitmapEncoder** out) { return factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, out); });
  if (!encoder || FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache))) return false;
  auto frame = Made<IWICBitmapFrameEncode>(
      [&](IWICBitmapFrameEncode** out) { return encoder->CreateNewFrame(out, nullptr); });
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (!frame || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(static_cast<UINT>(pixels.m_width), static_cast<UINT>(pixels.m_height))) ||
      FAILED(frame->SetPixelFormat(&format)) || !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) {
    return false;
  }
  return SUCCEEDED(frame->WritePixels(static_cast<UINT>(pixels.m_height), pixels.m_stride,
                                      static_cast<UINT>(pixels.m_bytes.size()),
                                      const_cast<BYTE*>(pixels.m_bytes.data()))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

bool WicScreenCamera::SaveScreen(const std::string& path) {
  ScreenPixels pixels;
  if (!CaptureVirtualScreen(pixels)) return false;
  const std::wstring widePath = WideFromAnsi(path);
  if (widePath.empty()) return false;
  ComScope com;
  if (EncodePng(pixels, widePath)) return true;
  DeleteFileW(widePath.c_str());  // no half-written picture
  return false;
}
