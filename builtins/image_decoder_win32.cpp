// The picture decoder on Windows: Windows Imaging Component reads the file (PNG, BMP and whatever
// else it knows) from its path or from a stream over the bytes, converted to 32-bit BGRA.
#include <windows.h>

#include <memory>

#include "base/com_scope_win32.h"
#include "base/imaging_factory_win32.h"
#include "builtins/image_decoder.h"
#include "base/wide_text_win32.h"

namespace {

// The first frame of `decoder` as BGRA pixels, which read as 0xAARRGGBB on a little-endian machine.
bool ReadFrame(IWICImagingFactory& factory, IWICBitmapDecoder& decoder, PixelImage& image) {
  auto frame = Made<IWICBitmapFrameDecode>(
      [&](IWICBitmapFrameDecode** out) { return decoder.GetFrame(0, out); });
  if (!frame) return false;
  auto converter = Made<IWICFormatConverter>(
      [&](IWICFormatConverter** out) { return factory.CreateFormatConverter(out); });
  if (!converter || FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
                                                 WICBitmapDitherTypeNone, nullptr, 0.0,
                                                 WICBitmapPaletteTypeCustom))) {
    return false;
  }
  UINT width = 0, height = 0;
  constexpr UINT kMaxSide = 32768;
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > kMaxSide || height > kMaxSide) {
    return false;
  }
  image.m_pixels.resize(static_cast<size_t>(width) * height);
  if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.m_pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(image.m_pixels.data())))) {
    image = PixelImage();
    return false;
  }
  image.m_width = static_cast<int>(width);
  image.m_height = static_cast<int>(height);
  return true;
}

class WicDecoder : public ImageDecoder {
 public:
  bool Decode(const std::string& bytes, PixelImage& image) override {
    image = PixelImage();
    ComScope com;
    ComPtr<IWICImagingFactory> factory = CreateImagingFactory();
    if (!factory || bytes.empty()) return false;
    auto stream = Made<IWICStream>([&](IWICStream** out) { return factory->CreateStream(out); });
    if (!stream) return false;
    // The stream reads the caller's bytes in place; they outlive the decoder made here.
    BYTE* data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    if (FAILED(stream->InitializeFromMemory(data, static_cast<DWORD>(bytes.size())))) return false;
    auto decoder = Made<IWICBitmapDecoder>([&](IWICBitmapDecoder** out) {
      return factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              out);
    });
    return decoder && ReadFrame(*factory, *decoder, image);
  }

  bool DecodeFile(const std::string& path, PixelImage& image) override {
    image = PixelImage();
    ComScope com;
    ComPtr<IWICImagingFactory> factory = CreateImagingFactory();
    if (!factory) return false;
    auto decoder = Made<IWICBitmapDecoder>([&](IWICBitmapDecoder** out) {
      return factory->CreateDecoderFromFilename(WideFromAnsi(path).c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, out);
    });
    return decoder && ReadFrame(*factory, *decoder, image);
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> ImageDecoder::CreateDefault() {
  return std::make_unique<WicDecoder>();
}
