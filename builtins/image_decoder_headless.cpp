// The picture decoder of native runs: BMP files only, read by the portable reader.
#ifndef _WIN32
#include <fstream>
#include <iterator>

#include "builtins/bmp_reader.h"
#include "builtins/image_decoder.h"

namespace {

class BmpDecoder : public ImageDecoder {
 public:
  bool Decode(const std::string& bytes, PixelImage& image) override {
    return DecodeBmp(bytes, image);
  }
  bool DecodeFile(const std::string& path, PixelImage& image) override {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    return Decode(
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), image);
  }
};

}  // namespace

std::unique_ptr<ImageDecoder> ImageDecoder::CreateDefault() {
  return std::make_unique<BmpDecoder>();
}
#endif
