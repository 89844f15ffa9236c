// Numeric edit texts: whole numbers, their ranges and the values read from them.
#include "editor/numeric_text.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// The number a whole-number text stands for, saturated at the limits of long long.
std::optional<long long> WholeNumberValue(const std::string& text) {
  if (!IsWholeNumber(text)) return std::nullopt;
  const bool negative = text[0] == '-';
  long long value = 0;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    const int digit = text[i] - '0';
    if (value > (LLONG_MAX - digit) / 10) return negative ? LLONG_MIN : LLONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace

bool IsWholeNumber(const std::string& text) {
  const std::size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
  return text.size() > first &&
         std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

bool IsAcceptedTyping(const std::string& text, NumericRange range) {
  if (text == "-") return range.m_min < 0;
  const std::optional<long long> value = WholeNumberValue(text);
  return value && *value >= range.m_min && *value <= range.m_max;
}

long long NumericValue(const std::string& text, NumericRange range) {
  const std::optional<long long> value = WholeNumberValue(text);
  return value ? std::clamp(*value, range.m_min, range.m_max) : range.m_min;
}
