// The picture decoder on Windows: Windows Imaging Component reads the file (PNG, BMP and whatever
// else it knows) from its path or from a stream over the bytes, converted to 32-bit BGRA.
#include <windows.h>

#include <wincodec.h>

#include <memory>

#include "base/com_scope_win32.h"
#include "builtins/image_decoder.h"
#include "base/wide_text_win32.h"

namespace {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using ComPtr = std::unique_ptr<T, ComRelease>;

ComPtr<IWICImagingFactory> CreateFactory() {
  IWICImagingFactory* factory = nullptr;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory)))) {
    return nullptr;
  }
  return ComPtr<IWICImagingFactory>(factory);
}

// The first frame of `decoder` as BGRA pixels, which read as 0xAARRGGBB on a little-endian machine.
bool ReadFrame(IWICImagingFactory& factory, IWICBitmapDecoder& decoder, PixelImage& image) {
  IWICBitmapFrameDecode* frameRaw = nullptr;
  if (FAILED(decoder.GetFrame(0, &frameRaw))) return false;
  ComPtr<IWICBitmapFrameDecode> frame(frameRaw);
  IWICFormatConverter* converterRaw = nullptr;
  if (FAILED(factory.CreateFormatConverter(&converterRaw))) return false;
  ComPtr<IWICFormatConverter> converter(converterRaw);
  if (FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA,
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
    ComPtr<IWICImagingFactory> factory = CreateFactory();
    IWICStream* streamRaw = nullptr;
    if (!factory || bytes.empty() || FAILED(factory->CreateStream(&streamRaw))) return false;
    ComPtr<IWICStream> stream(streamRaw);
    // The stream reads the caller's bytes in place; they outlive the decoder made here.
    BYTE* data = reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()));
    if (FAILED(stream->InitializeFromMemory(data, static_cast<DWORD>(bytes.size())))) return false;
    IWICBitmapDecoder* decoderRaw = nullptr;
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, &decoderRaw))) {
      return false;
    }
    ComPtr<IWICBitmapDecoder> decoder(decoderRaw);
    return ReadFrame(*factory, *decoder, image);
  }

  bool DecodeFile(const std::string& path, PixelImage& image) override {
    image = PixelImage();
    ComScope com;
    ComPtr<IWICImagingFactory> factory = CreateFactory();
    IWICBitmapDecoder* decoderRaw = nullptr;
    if (!factory ||
        FAILED(factory->CreateDecoderFromFilename(WideFromAnsi(path).c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, &decoderRaw))) {
      return false;
    }
    ComPtr<IWICBitmapDecoder> decoder(decoderRaw);
    return ReadFrame(*factory, *decoder, image);
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> ImageDecoder::CreateDefault() {
  return std::make_unique<WicDecoder>();
}
