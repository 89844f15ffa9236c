// Variant conversions, operators and arrays.
#include "engine/variant.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Elements live in lazily allocated pages, so a huge array costs memory only where it is used.
struct Variant::ArrayData {
  // Elements per page: index 2500 is on page 2, at position 452.
  static constexpr int64_t kPageSize = 1024;
  using Page = std::array<VariantPtr, kPageSize>;

  std::vector<int> m_sizes;
  int64_t m_count = 0;
  // Each page pointer stays null until an element on it is first created.
  std::vector<std::unique_ptr<Page>> m_pages;

  // Does no bounds check, so index must be below m_count. With create false, an unallocated page
  // gives nullptr instead of being allocated.
  VariantPtr* Slot(int64_t index, bool create) {
    auto& page = m_pages[static_cast<size_t>(index / kPageSize)];
    if (!page) {
      if (!create) return nullptr;
      page = std::make_unique<Page>();
    }
    return &(*page)[static_cast<size_t>(index % kPageSize)];
  }
  // Never allocates: an unallocated page reads as no element.
  const VariantPtr* Slot(int64_t index) const {
    const auto& page = m_pages[static_cast<size_t>(index / kPageSize)];
    return page ? &(*page)[static_cast<size_t>(index % kPageSize)] : nullptr;
  }
  // Each present element gets its own new Variant, so the copy shares no element with this array.
  // Absent pages and empty slots stay absent.
  ArrayPtr Clone() const {
    ArrayPtr copy(new ArrayData());
    copy->m_sizes = m_sizes;
    copy->m_count = m_count;
    copy->m_pages.resize(m_pages.size());
    for (size_t p = 0; p < m_pages.size(); ++p) {
      if (!m_pages[p]) continue;
      copy->m_pages[p] = std::make_unique<Page>();
      for (size_t i = 0; i < kPageSize; ++i) {
        if ((*m_pages[p])[i]) (*copy->m_pages[p])[i] = std::make_shared<Variant>(*(*m_pages[p])[i]);
      }
    }
    return copy;
  }
  // Row-major index, or -1 when the subscripts do not fit.
  int64_t IndexOf(const std::vector<int>& subscripts) const {
    return IndexOf(subscripts.data(), subscripts.size());
  }
  // Sizes {3,4} with subscripts {2,1} give (0*3+2)*4+1 = 9. A subscript count other than the
  // dimension count, or any subscript out of range, gives -1.
  int64_t IndexOf(const int* subscripts, size_t count) const {
    if (count != m_sizes.size()) return -1;
    int64_t index = 0;
    for (size_t i = 0; i < m_sizes.size(); ++i) {
      if (subscripts[i] < 0 || subscripts[i] >= m_sizes[i]) return -1;
      index = index * m_sizes[i] + subscripts[i];
    }
    return index;
  }
};

namespace {

bool HasHexPrefix(const std::string& text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// The longest prefix of `text` (after white space) that forms a decimal floating-point number.
double DecimalPrefix(const std::string& text) {
  // "  -12.5e3xyz" gives -12500, "abc" gives 0, and "1e" gives 1 because an exponent needs a
  // digit.
  size_t i = 0, n = text.size();
  while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  // A sign or point with no digit, such as "-.", gives 0 without calling strtod.
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) {
      while (j < n && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  // Passing only the scanned prefix keeps strtod from accepting forms the scan rejects, such as
  // "inf" or "nan", which give 0 here.
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

int DecimalIntPrefix(const std::string& text) {
  errno = 0;
  // strtoll skips leading white space and stops at the first non-digit: "12.9" gives 12, no digits
  // give 0, and "99999999999" is clamped to INT_MAX.
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Any invalid hex digit makes the whole value 0: "0x1G" gives 0, not 1.
int HexTextValue(const std::string& text) {
  int value = 0;
  return HexToInt(text.substr(2), value) ? value : 0;
}

// Compares upper-cased bytes; when one string is a prefix of the other, the shorter sorts first,
// so "ab" < "ABC".
int CompareNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = std::toupper(static_cast<unsigned char>(a[i]));
    int cb = std::toupper(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool HexToInt(const std::string& digits, int& value) {
  value = 0;
  // More than 8 digits cannot fit 32 bits, so they fail.
  if (digits.size() > 8) return false;
  uint32_t result = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    result = result * 16 + static_cast<uint32_t>(d);
  }
  // The sum is built unsigned, so "FFFFFFFF" becomes -1 on the conversion to int.
  value = static_cast<int>(result);
  return true;
}

std::string NumberToText(double value) {
  char buffer[64];
  // %.15g keeps 15 significant digits and drops trailing zeros: 0.1 gives "0.1", 1e20 gives
  // "1e+20".
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

int64_t DoubleToInt64(double value) {
  // 2^63: the first magnitude that no longer fits a signed 64-bit integer.
  constexpr double kLimit = 9223372036854775808.0;
  // NaN fails both comparisons and, like any out-of-range value, gives 0; the cast truncates
  // toward zero.
  return value > -kLimit && value < kLimit ? static_cast<int64_t>(value) : 0;
}

int DoubleToInt(double value) {
  // Keeps the low 32 bits: 4294967297.0 gives 1, 2147483648.0 gives -2147483648, and -1.0 stays -1
  // through the unsigned steps.
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(DoubleToInt64(value))));
}

// Defined here, where ArrayData is a complete type.
void Variant::ArrayDeleter::operator()(ArrayData* data) const { delete data; }

Variant Variant::FromInt(int value) {
  Variant v;
  v.SetInt(value);
  return v;
}
Variant Variant::FromDouble(double value) {
  Variant v;
  v.SetDouble(value);
  return v;
}
Variant Variant::FromString(std::string text) {
  Variant v;
  v.SetString(std::move(text));
  return v;
}

void Variant::SetString(std::string text) {
  // The length is checked before any member changes, and the number caches are marked stale
  // because they derive from the text.
  TextLimit::Check(text.size());
  m_array.reset();
  m_kind = Kind::kText;
  m_text = std::move(text);
  m_textValid = true;
  m_numberValid = false;
  m_intValid = false;
}

void Variant::Assign(const Variant& source) {
  if (this == &source) return;
  CopyScalars(source);
  // A number's text is only a cache; an invalid one is never read.
  if (source.m_textValid)
    m_text = source.m_text;
  else
    m_text.clear();
  // The array is cloned deeply, so the target never shares elements with the source.
  m_array = source.m_array ? source.m_array->Clone() : nullptr;
}

double Variant::TextAsDouble() const {
  if (m_kind == Kind::kArray) return 0;
  if (!m_numberValid) {
    // "0x1F" gives 31; other text uses its decimal prefix, so "3abc" gives 3. The value is cached
    // until the text changes.
    m_number = HasHexPrefix(m_text) ? HexTextValue(m_text) : DecimalPrefix(m_text);
    m_numberValid = true;
  }
  return m_number;
}

int Variant::AsInt() const {
  if (m_kind == Kind::kArray) return 0;
  if (!m_intValid) {
    // A number truncates and keeps its low 32 bits; text "12.9" gives 12 here, while TextAsDouble
    // gives 12.9.
    if (m_kind == Kind::kNumber)
      m_int = DoubleToInt(m_number);
    else
      m_int = HasHexPrefix(m_text) ? HexTextValue(m_text) : DecimalIntPrefix(m_text);
    m_intValid = true;
  }
  return m_int;
}

const std::string& Variant::AsString() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kEmpty;
  if (m_kind == Kind::kArray) return kEmpty;
  if (m_kind == Kind::kNumber && !m_textValid) {
    m_text = NumberToText(m_number);
    m_textValid = true;
  }
  return m_text;
}

void Variant::Add(const Variant& right) {
  if (m_kind == Kind::kNumber && right.m_kind == Kind::kNumber) {
    MakeNumber(m_number + right.m_number);
    return;
  }
  // An array operand leaves the left value unchanged.
  if (IsArray() || right.IsArray()) return;
  // Text counts by its numeric prefix: "5" + "abc" gives 5.
  MakeNumber(AsDouble() + right.AsDouble());
}
void Variant::Subtract(const Variant& right) {
  if (IsArray() || right.IsArray()) return;
  MakeNumber(AsDouble() - right.AsDouble());
}
void Variant::Multiply(const Variant& right) {
  if (IsArray() || right.IsArray()) return;
  MakeNumber(AsDouble() * right.AsDouble());
}
void Variant::Divide(const Variant& right) {
  if (IsArray() || right.IsArray()) return;
  MakeNumber(AsDouble() / right.AsDouble());
}

void Variant::Power(const Variant& right) {
  if (IsArray() || right.IsArray()) return;
  double base = AsDouble(), exponent = right.AsDouble();
  // A zero base with a non-positive exponent gives 1 instead of pow's result: 0^0 and 0^-1 both
  // give 1.
  MakeNumber(base != 0 || exponent > 0 ? std::pow(base, exponent) : 1.0);
}

void Variant::Concat(const Variant& right) {
  if (IsArray() || right.IsArray()) return;
  if (m_kind == Kind::kNumber) {
    // The number's text becomes the left part: 1.5 & "x" gives "1.5x".
    AsString();
    m_kind = Kind::kText;
  }
  const std::string& tail = right.AsString();
  TextLimit::Check(m_text.size() + tail.size());
  m_text += tail;
  m_textValid = true;
  m_numberValid = false;
  m_intValid = false;
}

void Variant::Not() {
  if (IsArray()) return;
  // Truncates first, so Not 0.7 gives 1 and Not 1.2 gives 0.
  SetInt(std::trunc(AsDouble()) == 0 ? 1 : 0);
}

bool Variant::CreateArray(const std::vector<int>& sizes) {
  Reset();
  // A refused size list leaves the number 0, not the old value.
  SetInt(0);
  if (sizes.empty() || sizes.size() > static_cast<size_t>(kMaxDimensions)) return false;
  int64_t count = 1;
  for (int size : sizes) {
    if (size < 1) return false;
    // The element count is the product of the sizes: {10,20} gives 200.
    count *= size;
    if (count > kMaxElements) return false;
  }
  ArrayPtr data(new ArrayData());
  data->m_sizes = sizes;
  data->m_count = count;
  // The page count rounds up, so 2500 elements need 3 pages. No page is allocated yet.
  data->m_pages.resize(
      static_cast<size_t>((count + ArrayData::kPageSize - 1) / ArrayData::kPageSize));
  m_array = std::move(data);
  m_kind = Kind::kArray;
  return true;
}

VariantPtr Variant::ElementPtr(const std::vector<int>& subscripts) {
  const VariantPtr* slot = ElementSlot(subscripts.data(), subscripts.size());
  return slot ? *slot : nullptr;
}

const VariantPtr* Variant::ElementSlot(const int* subscripts, size_t count) {
  if (!m_array) return nullptr;
  int64_t index = m_array->IndexOf(subscripts, count);
  if (index < 0) return nullptr;
  // Touching an element creates its page and its Variant, so even a read through this path
  // allocates. A bad subscript returns nullptr.
  VariantPtr* slot = m_array->Slot(index, true);
  if (!*slot) *slot = std::make_shared<Variant>();
  return slot;
}

Variant* Variant::Element(const std::vector<int>& subscripts) {
  return ElementPtr(subscripts).get();
}

int Variant::DimensionSize(int i) const {
  if (!m_array) return 0;
  int count = static_cast<int>(m_array->m_sizes.size());
  if (i == 0) return count;
  // i is 1-based; 0 gives the dimension count.
  return i >= 1 && i <= count ? m_array->m_sizes[static_cast<size_t>(i - 1)] : 0;
}

const std::vector<int>& Variant::Dimensions() const {
  static const std::vector<int> kNone;
  return m_array ? m_array->m_sizes : kNone;
}

int64_t Variant::ElementCount() const { return m_array ? m_array->m_count : 0; }

const Variant* Variant::ExistingElement(int64_t linearIndex) const {
  // Unlike ElementSlot, this never allocates: an untouched element gives nullptr.
  if (!m_array || linearIndex < 0 || linearIndex >= m_array->m_count) return nullptr;
  const VariantPtr* slot = m_array->Slot(linearIndex);
  return slot ? slot->get() : nullptr;
}

void Variant::CopyCommonElements(Variant& destination, const Variant& source) {
  if (!destination.m_array || !source.m_array) return;
  const auto& to = destination.m_array->m_sizes;
  const auto& from = source.m_array->m_sizes;
  // Copies only elements whose subscripts fit both shapes; differing dimension counts copy
  // nothing.
  if (to.size() != from.size()) return;
  std::vector<int> common(to.size());
  for (size_t i = 0; i < to.size(); ++i) common[i] = std::min(to[i], from[i]);
  std::vector<int> subscripts(to.size(), 0);
  while (true) {
    int64_t index = source.m_array->IndexOf(subscripts);
    const VariantPtr* slot = source.m_array->Slot(index);
    // Only elements present in the source are assigned; other destination elements keep their
    // values.
    if (slot && *slot) destination.Element(subscripts)->Assign(**slot);
    size_t d = 0;
    while (d < subscripts.size() && ++subscripts[d] >= common[d]) subscripts[d++] = 0;
    if (d == subscripts.size()) return;
  }
}

bool VariantEqual(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) return false;
  // Two texts compare without case; otherwise the comparison is numeric, so "10" equals 10 and
  // "abc" equals 0.
  if (a.IsText() && b.IsText()) return CompareNoCase(a.AsString(), b.AsString()) == 0;
  return a.AsDouble() == b.AsDouble();
}

bool VariantGreater(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) return false;
  if (a.IsText() && b.IsText()) return CompareNoCase(a.AsString(), b.AsString()) > 0;
  return a.AsDouble() > b.AsDouble();
}

bool VariantLess(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) return false;
  if (a.IsText() && b.IsText()) return CompareNoCase(a.AsString(), b.AsString()) < 0;
  return a.AsDouble() < b.AsDouble();
}

bool VariantEqualCase(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) return false;
  // Compares exact text: 1 equals "1", but "a" does not equal "A".
  return a.AsString() == b.AsString();
}

bool VariantAnd(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) return false;
  // An array operand makes the result false.
  return a.IsTrue() && b.IsTrue();
}

bool VariantOr(const Variant& a, const Variant& b) {
  if (a.IsArray() || b.IsArray()) return false;
  return a.IsTrue() || b.IsTrue();
}
