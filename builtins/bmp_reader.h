// DecodeBmp: a portable reader of uncompressed 24- and 32-bit BMP files, for native runs and tests
// where the system's picture decoder is not at hand. Pure function; any thread.
#pragma once

#include <string>

#include "builtins/pixel_image.h"

// The picture in `bytes` as opaque pixels; false, leaving `image` empty, for anything else or
// damaged data.
bool DecodeBmp(const std::string& bytes, PixelImage& image);
