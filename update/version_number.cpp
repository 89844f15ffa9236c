// Dotted version numbers.
#include "update/version_number.h"

#include <algorithm>

namespace {
// Nine digits always fit an unsigned long, so no part can overflow.
constexpr std::size_t kMaxPartDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only digits are accepted, so stoul cannot throw; leading zeros are allowed ("01" gives 1). An
// empty part rejects texts like "1..2", ".1" or "1.".
std::optional<unsigned long> ParsePart(const std::string& text) {
  if (text.empty() || text.size() > kMaxPartDigits ||
      !std::all_of(text.begin(), text.end(), IsDigit))
    return std::nullopt;
  return std::stoul(text);
}
}  // namespace

std::optional<VersionParts> ParseVersion(const std::string& text) {
  VersionParts parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dot = text.find('.', start);
    // Once no dot is left, the count runs past the end of the text, so substr takes the rest.
    // Example: "1.2.10" gives parts 1, 2 and 10.
    std::optional<unsigned long> part = ParsePart(text.substr(start, dot - start));
    if (!part) return std::nullopt;
    parts.push_back(*part);
    // An empty text is one empty part and so fails above.
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

int CompareVersions(const VersionParts& a, const VersionParts& b) {
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    unsigned long partA = i < a.size() ? a[i] : 0;
    unsigned long partB = i < b.size() ? b[i] : 0;
    if (partA != partB) return partA < partB ? -1 : 1;
  }
  return 0;
}
