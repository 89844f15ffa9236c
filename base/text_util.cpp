// Small text helpers shared by the file readers, the action vocabulary and the built-ins.
#include "base/text_util.h"

#include <climits>

namespace {

// Only A to Z are folded, so bytes of 0x80 and above compare by exact value.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string StripKey(const std::string& line, std::size_t keyLength) {
  return line.size() > keyLength ? line.substr(keyLength) : std::string();
}

// " -12ab" gives -12, and "abc" or "" gives 0. The loop stops once the value passes INT_MAX + 1,
// and that bound still lets "-2147483648" reach INT_MIN exactly. "99999999999" clamps to INT_MAX.
int ParseDecimal(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // clamped below; no overflow
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  // The size check is needed because StartsWithNoCase only compares the length of its second
  // argument.
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (LowerAscii(text[i]) != LowerAscii(prefix[i])) return false;
  }
  return true;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  // When the text is shorter than the prefix, compare sees a shorter piece that cannot be equal,
  // so no length check is needed.
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Text made only of blanks gives "". With " \t" as blanks, " a b\t" gives "a b".
std::string Trimmed(const std::string& text, const char* blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Each break character becomes its own blank, so a CRLF turns into two blanks.
std::string FlattenLineBreaks(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}
