// Base64 (the standard alphabet, with "=" padding, no line breaks), so that binary data can live
// on one line of a text file. Pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>

std::string EncodeBase64(const std::string& bytes);

// Nothing for a text that is not whole base64: a character outside the alphabet, a length that is
// not a multiple of four, or padding anywhere but at the end.
std::optional<std::string> DecodeBase64(const std::string& text);
