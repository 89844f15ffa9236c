// ImageDecoder: turns PNG and BMP files into pixels for the image built-ins. Owned by the engine's
// service registry, created on first use (the system's picture decoder on Windows, the BMP reader
// natively); tests may put their own in its place. Engine thread only.
#pragma once

#include <memory>
#include <string>

#include "builtins/pixel_image.h"

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // The whole file in `bytes`; false when it is no picture this decoder reads.
  virtual bool Decode(const std::string& bytes, PixelImage& image) = 0;
  // The file at `path`; false when it cannot be read or is no picture.
  virtual bool DecodeFile(const std::string& path, PixelImage& image) = 0;

  static std::unique_ptr<ImageDecoder> CreateDefault();
};
