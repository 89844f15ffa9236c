// STRINGFORMAT: printf-style formatting of script values that can never read a value that was
// not passed or write past a buffer, whatever the format says.
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "builtins/string.h"

namespace builtins {

namespace {

// Widths and precisions are capped so that one conversion stays a bounded amount of text.
constexpr int kMaxField = 65535;
constexpr size_t kMaxStringValue = 65535;

// The C library's length modifiers: how wide an integer the value is taken as.
enum class Length { kInt, kChar, kShort, kWide };

struct Conversion {
  std::string m_flags;
  int m_width = -1;
  int m_precision = -1;
  bool m_widthFromValue = false;      // "*": the width is the next value
  bool m_precisionFromValue = false;  // ".*"
  Length m_length = Length::kInt;
  char m_type = 0;
  size_t m_end = 0;  // index just past the conversion character
};

// Reads a run of digits, saturating at kMaxField; -1 when there is none.
int ReadField(const std::string& format, size_t& i) {
  if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i]))) return -1;
  int value = 0;
  for (; i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])); ++i) {
    value = std::min(kMaxField, value * 10 + (format[i] - '0'));
  }
  return value;
}

// A width or precision: digits, or "*" for one taken from the next value.
int ReadFieldOrStar(const std::string& format, size_t& i, bool& fromValue) {
  fromValue = i < format.size() && format[i] == '*';
  if (!fromValue) return ReadField(format, i);
  ++i;
  return -1;
}

// "hh", "h", "ll", "l", "L", "I64", "I32" or nothing; "l", "L" and "I32" leave the 32-bit int.
Length ReadLength(const std::string& format, size_t& i) {
  static const struct {
    const char* m_text;
    Length m_length;
  } kModifiers[] = {{"hh", Length::kChar}, {"h", Length::kShort}, {"ll", Length::kWide},
                    {"l", Length::kInt},   {"L", Length::kInt},   {"I64", Length::kWide},
                    {"I32", Length::kInt}};
  for (const auto& modifier : kModifiers) {
    if (format.compare(i, std::strlen(modifier.m_text), modifier.m_text) == 0) {
      i += std::strlen(modifier.m_text);
      return modifier.m_length;
    }
  }
  return Length::kInt;
}

// Flags, a width, a precision and a length modifier may stand between "%" and the conversion
// character; anything else ("n", "p", "c", ...) means this "%" starts no conversion.
bool ParseConversion(const std::string& format, size_t percent, Conversion& conversion) {
  size_t i = percent + 1;
  while (i < format.size() && format[i] != '\0' && std::strchr("-+ #0", format[i]))
    conversion.m_flags += format[i++];
  conversion.m_width = ReadFieldOrStar(format, i, conversion.m_widthFromValue);
  if (i < format.size() && format[i] == '.') {
    ++i;
    conversion.m_precision =
        std::max(0, ReadFieldOrStar(format, i, conversion.m_precisionFromValue));
  }
  conversion.m_length = ReadLength(format, i);
  if (i >= format.size() || format[i] == '\0' || !std::strchr("diouxXeEfgGs", format[i]))
    return false;
  conversion.m_type = format[i];
  conversion.m_end = i + 1;
  return true;
}

// A "*" width or precision from its value, as the C library takes it: a negative width means
// "-" and its size, a negative precision none.
void TakeStarFields(Conversion& conversion, const ArgList& args, size_t& nextValue) {
  if (conversion.m_widthFromValue) {
    const int64_t width = args[nextValue++].AsInt();
    if (width < 0) conversion.m_flags += '-';
    conversion.m_width = static_cast<int>(std::min<int64_t>(kMaxField, width < 0 ? -width : width));
  }
  if (conversion.m_precisionFromValue) {
    const int precision = args[nextValue++].AsInt();
    conversion.m_precision = precision < 0 ? -1 : std::min(kMaxField, precision);
  }
}

// Strings are padded here rather than by the C library, whose "0" and "#" flags are undefined
// for them.
std::string FormatString(const Conversion& conversion, std::string text) {
  if (text.size() > kMaxStringValue) text.resize(kMaxStringValue);
  if (conversion.m_precision >= 0 && text.size() > static_cast<size_t>(conversion.m_precision)) {
    text.resize(static_cast<size_t>(conversion.m_precision));
  }
  size_t width = conversion.m_width < 0 ? 0 : static_cast<size_t>(conversion.m_width);
  if (text.size() >= width) return text;
  std::string padding(width - text.size(), ' ');
  return conversion.m_flags.find('-') != std::string::npos ? text + padding : padding + text;
}

// The C library's format for one conversion, without the flags it leaves undefined for it and
// with `type` (a conversion character, or a 64-bit one from <cinttypes>) at its end.
std::string CFormat(const Conversion& conversion, const char* type) {
  bool alternateDefined = std::strchr("oxXeEfgG", conversion.m_type) != nullptr;
  std::string spec = "%";
  for (char flag : conversion.m_flags) {
    if (flag != '#' || alternateDefined) spec += flag;
  }
  if (conversion.m_width >= 0) spec += std::to_string(conversion.m_width);
  if (conversion.m_precision >= 0) spec += "." + std::to_string(conversion.m_precision);
  return spec + type;
}

template <class T>
std::string FormatNumber(const std::string& spec, T value) {
  int length = std::snprintf(nullptr, 0, spec.c_str(), value);
  if (length <= 0) return std::string();
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

// The value as the integer its length modifier names, narrowed as the C library narrows it; the
// unsigned conversions see it without sign.
int64_t IntegerOf(const Conversion& conversion, const Variant& value) {
  const bool isSigned = conversion.m_type == 'd' || conversion.m_type == 'i';
  const int whole = value.AsInt();
  switch (conversion.m_length) {
    case Length::kChar:
      return isSigned ? static_cast<signed char>(whole) : static_cast<unsigned char>(whole);
    case Length::kShort:
      return isSigned ? static_cast<short>(whole) : static_cast<unsigned short>(whole);
    case Length::kWide:
      return DoubleToInt64(value.AsDouble());
    case Length::kInt:
      break;
  }
  return isSigned ? whole : static_cast<int64_t>(static_cast<uint32_t>(whole));
}

// Every integer conversion goes through the C library's 64-bit ones, which hold all the widths.
std::string FormatInteger(const Conversion& conversion, const Variant& value) {
  const int64_t integer = IntegerOf(conversion, value);
  switch (conversion.m_type) {
    case 'o':
      return FormatNumber(CFormat(conversion, PRIo64), static_cast<uint64_t>(integer));
    case 'u':
      return FormatNumber(CFormat(conversion, PRIu64), static_cast<uint64_t>(integer));
    case 'x':
      return FormatNumber(CFormat(conversion, PRIx64), static_cast<uint64_t>(integer));
    case 'X':
      return FormatNumber(CFormat(conversion, PRIX64), static_cast<uint64_t>(integer));
    default:
      return FormatNumber(CFormat(conversion, PRId64), integer);
  }
}

std::string FormatValue(const Conversion& conversion, const Variant& value) {
  char type = conversion.m_type;
  if (type == 's') return FormatString(conversion, value.AsString());
  if (std::strchr("diouxX", type)) return FormatInteger(conversion, value);
  const char spec[] = {type, '\0'};
  return FormatNumber(CFormat(conversion, spec), value.AsDouble());
}

// A backslash before n, r, t or % is an escape; before anything else both characters stay.
size_t CopyEscape(const std::string& format, size_t i, std::string& out) {
  if (i + 1 >= format.size()) {
    out += '\\';
    return i + 1;
  }
  switch (format[i + 1]) {
    case 'n':
      out += '\n';
      break;
    case 'r':
      out += '\r';
      break;
    case 't':
      out += '\t';
      break;
    case '%':
      out += '%';
      break;
    default:
      out.append(format, i, 2);
  }
  return i + 2;
}

// At a "%": "%%", a conversion of the next value, or a plain "%" when no conversion follows.
// Returns where scanning resumes, or kStop when a conversion finds no value left.
constexpr size_t kStop = std::string::npos;

size_t CopyPercent(const std::string& format, size_t i, const ArgList& args, size_t& nextValue,
                   std::string& out) {
  Conversion conversion;
  if (i + 1 < format.size() && format[i + 1] == '%') {
    out += '%';
    return i + 2;
  }
  if (!ParseConversion(format, i, conversion)) {
    out += '%';
    return i + 1;
  }
  const size_t valuesTaken = 1 + conversion.m_widthFromValue + conversion.m_precisionFromValue;
  if (!args.Has(nextValue + valuesTaken - 1)) return kStop;
  TakeStarFields(conversion, args, nextValue);
  out += FormatValue(conversion, args[nextValue++]);
  return conversion.m_end;
}

std::string FormatText(const std::string& format, const ArgList& args) {
  std::string out;
  size_t nextValue = 1;
  for (size_t i = 0; i < format.size();) {
    if (format[i] == '\\') {
      i = CopyEscape(format, i, out);
    } else if (format[i] == '%') {
      i = CopyPercent(format, i, args, nextValue, out);
      if (i == kStop) break;
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace

int StringFormat(BuiltinContext&, const ArgList& args, Variant& result) {
  result.SetString(FormatText(args[0].AsString(), args));
  return 0;
}

}  // namespace builtins
