// Variant: the script language's one value type (number, text or array) and its operators.
// A Variant owns its text and its elements. Array elements are shared pointers so that a ByRef
// parameter bound to an element keeps it alive even when the array is re-dimmed or replaced.
// Not thread-safe: used on the engine's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

class Variant;
using VariantPtr = std::shared_ptr<Variant>;

// The longest text a value holds. Scripts measure texts in 32-bit ints, so a longer one is
// refused as if memory had run out: making it throws std::bad_alloc, which ends the run with the
// out-of-memory message. Tests lower the limit while a TextLimit lives, to reach it without
// gigabytes of text; the limit is the process's, set only while no script runs.
class TextLimit {
 public:
  static constexpr size_t kMaxBytes = 2147483647;

  explicit TextLimit(size_t bytes) : m_saved(s_bytes) { s_bytes = bytes; }
  ~TextLimit() { s_bytes = m_saved; }
  TextLimit(const TextLimit&) = delete;
  TextLimit& operator=(const TextLimit&) = delete;

  static void Check(size_t bytes) {
    if (bytes > s_bytes) throw std::bad_alloc();
  }

 private:
  static inline size_t s_bytes = kMaxBytes;
  size_t m_saved;
};

class Variant {
 public:
  enum class Kind { kNumber = 1, kText = 2, kArray = 3 };
  static constexpr int kMaxDimensions = 8;
  static constexpr int64_t kMaxElements = 16777216;

  Variant() = default;
  Variant(const Variant& other) { Assign(other); }
  Variant(Variant&& other) noexcept = default;
  Variant& operator=(const Variant& other) {
    Assign(other);
    return *this;
  }
  // A number moves without touching its text, which is only a cache then.
  Variant& operator=(Variant&& other) noexcept {
    if (this == &other) return *this;
    CopyScalars(other);
    if (m_textValid)
      m_text = std::move(other.m_text);
    else
      m_text.clear();
    if (m_array || other.m_array) m_array = std::move(other.m_array);
    return *this;
  }

  static Variant FromInt(int value);
  static Variant FromDouble(double value);
  static Variant FromString(std::string text);

  // Inline: every operator and comparison ends in one of these.
  void SetDouble(double value) { MakeNumber(value); }
  void SetInt(int value) {
    MakeNumber(value);
    m_int = value;
    m_intValid = true;
  }
  void SetString(std::string text);
  void Assign(const Variant& source);
  // Becomes the number 0 and gives back the memory of its text and elements. Inline: every
  // closing function scope releases its values.
  void Release() {
    SetInt(0);
    if (m_text.capacity() > std::string().capacity()) std::string().swap(m_text);
  }

  bool IsNumber() const { return m_kind == Kind::kNumber; }
  bool IsText() const { return m_kind == Kind::kText; }
  bool IsArray() const { return m_kind == Kind::kArray; }

  // Numbers answer at once; texts are read once and remembered.
  double AsDouble() const { return m_kind == Kind::kNumber ? m_number : TextAsDouble(); }
  int AsInt() const;
  const std::string& AsString() const;
  bool IsTrue() const {
    switch (m_kind) {
      case Kind::kNumber:
        return m_number != 0;
      case Kind::kText:
        return !m_text.empty();
      default:
        return false;
    }
  }

  // In-place operators: the left operand is this; arrays leave it unchanged.
  void Add(const Variant& right);
  void Subtract(const Variant& right);
  void Multiply(const Variant& right);
  void Divide(const Variant& right);
  void Power(const Variant& right);
  void Concat(const Variant& right);
  void Not();

  // Arrays. CreateArray fails (leaving the number 0) when the element count passes kMaxElements
  // or a size is below 1 or there are more than kMaxDimensions sizes.
  bool CreateArray(const std::vector<int>& sizes);
  // The element at the subscripts, created on first access; nullptr when the count or a
  // subscript is out of range or this is not an array.
  Variant* Element(const std::vector<int>& subscripts);
  VariantPtr ElementPtr(const std::vector<int>& subscripts);
  // The same for `count` subscripts at `subscripts`; the slot itself, so callers may share it.
  const VariantPtr* ElementSlot(const int* subscripts, size_t count);
  // 0 gives the dimension count, 1..count the size of that dimension, anything else 0.
  int DimensionSize(int i) const;
  const std::vector<int>& Dimensions() const;
  // The element at a row-major index when it was ever touched, else nullptr (for dumping).
  const Variant* ExistingElement(int64_t linearIndex) const;
  int64_t ElementCount() const;
  // Keeps the elements whose subscripts lie inside both arrays (same dimension count only).
  static void CopyCommonElements(Variant& destination, const Variant& source);

 private:
  struct ArrayData;
  struct ArrayDeleter {
    void operator()(ArrayData* data) const;
  };
  using ArrayPtr = std::unique_ptr<ArrayData, ArrayDeleter>;
  double TextAsDouble() const;
  // Kind, number and which caches are valid; the text and the elements are the caller's part.
  void CopyScalars(const Variant& source) {
    m_kind = source.m_kind;
    m_numberValid = source.m_numberValid;
    m_intValid = source.m_intValid;
    m_textValid = source.m_textValid;
    m_int = source.m_int;
    m_number = source.m_number;
  }
  void Reset() {
    m_kind = Kind::kNumber;
    if (m_array) m_array.reset();
    m_text.clear();
    m_textValid = false;
  }
  void MakeNumber(double value) {
    Reset();
    m_number = value;
    m_numberValid = true;
    m_intValid = false;
  }

  Kind m_kind = Kind::kNumber;
  mutable bool m_numberValid = true;
  mutable bool m_intValid = true;
  mutable bool m_textValid = false;
  mutable int m_int = 0;
  mutable double m_number = 0;
  mutable std::string m_text;
  ArrayPtr m_array;
};

// Comparisons; arrays make every one of them false.
bool VariantEqual(const Variant& a, const Variant& b);
bool VariantGreater(const Variant& a, const Variant& b);
bool VariantLess(const Variant& a, const Variant& b);
bool VariantEqualCase(const Variant& a, const Variant& b);
bool VariantAnd(const Variant& a, const Variant& b);
bool VariantOr(const Variant& a, const Variant& b);

// Up to 8 hexadecimal digits as a 32-bit pattern; more digits or a non-digit fail (value 0).
bool HexToInt(const std::string& digits, int& value);
// "%.15g" text of a number.
std::string NumberToText(double value);
// Truncates toward zero to 64 bits; NaN, infinities and numbers outside 64 bits give 0.
int64_t DoubleToInt64(double value);
// The low 32 bits of DoubleToInt64.
int DoubleToInt(double value);
