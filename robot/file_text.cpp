// Decoding the text of files the program did not write.
#include "robot/file_text.h"

#include <optional>

#include "base/code_page.h"
#include "base/text_util.h"

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr char kUtf16LittleMark[] = "\xFF\xFE";
constexpr char kUtf16BigMark[] = "\xFE\xFF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Characters past U+FFFF become a surrogate pair. For example, U+1F600 less 0x10000 is 0xF600,
// which gives 0xD800 + 0x3D = 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(std::u16string& text, char32_t c) {
  if (c < 0x10000) {
    text += static_cast<char16_t>(c);
    return;
  }
  c -= 0x10000;
  text += static_cast<char16_t>(0xD800 + (c >> 10));
  text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

// The sequence starting at `at` as one character; nullopt for a malformed, overlong or surrogate
// one.
std::optional<char32_t> NextUtf8(const std::string& bytes, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(bytes[at++]);
  if (lead < 0x80) return lead;
  // The lead byte gives the count of continuation bytes. Bytes 0x80 to 0xBF cannot lead, so they
  // get 0 and fail on the next line.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // A lead above 0xF4 would start a value beyond U+10FFFF. A sequence that runs past the end fails
  // before any of its bytes are read.
  if (extra == 0 || lead > 0xF4 || at + extra > bytes.size()) return std::nullopt;
  // Keeps the lead's payload bits: 0x1F after a lead with one extra byte, 0x0F with two, 0x07 with
  // three.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    if (!IsContinuation(byte)) return std::nullopt;
    c = (c << 6) | (byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, such as C0 80 for 0, which is below kSmallest[1] = 0x80, and rejects
  // the surrogate range.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

std::optional<std::u16string> Utf16OfUtf8(const std::string& bytes, std::size_t from) {
  std::u16string text;
  for (std::size_t at = from; at < bytes.size();) {
    const std::optional<char32_t> c = NextUtf8(bytes, at);
    if (!c) return std::nullopt;
    AppendUtf16(text, *c);
  }
  return text;
}

// Pairs of bytes after the mark; surrogates must come in pairs.
std::optional<std::u16string> Utf16OfBytes(const std::string& bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string text;
  // Starts at 2 to skip the two-byte mark. Odd lengths were already rejected, so at + 1 is always
  // in range.
  for (std::size_t at = 2; at < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    text += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
    const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
    // A low surrogate is accepted only directly after a high one, and the ++i below steps over it.
    // Any other low surrogate, or a high one with no low after it, fails.
    if (low || (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)))
      return std::nullopt;
    if (high) ++i;
  }
  return text;
}

// Maps a decoding failure to kNotText and a failed code-page conversion to kNotInCodePage.
DecodedText InCodePage(const std::optional<std::u16string>& text) {
  if (!text) return DecodedText{{}, TextProblem::kNotText};
  std::optional<std::string> ansi = AnsiFromUtf16(*text);
  if (!ansi) return DecodedText{{}, TextProblem::kNotInCodePage};
  return DecodedText{*ansi, TextProblem::kNone};
}

bool IsAscii(const std::string& bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

DecodedText DecodeFileText(const std::string& bytes) {
  // sizeof counts the literal's closing NUL, so the UTF-8 text starts after 3 bytes.
  if (StartsWith(bytes, kUtf8Mark)) return InCodePage(Utf16OfUtf8(bytes, sizeof kUtf8Mark - 1));
  if (StartsWith(bytes, kUtf16LittleMark)) return InCodePage(Utf16OfBytes(bytes, false));
  if (StartsWith(bytes, kUtf16BigMark)) return InCodePage(Utf16OfBytes(bytes, true));
  // Tested only after the marks, since UTF-16 text usually holds zero bytes.
  if (bytes.find('\0') != std::string::npos) return DecodedText{{}, TextProblem::kNotText};
  if (IsAscii(bytes)) return DecodedText{bytes, TextProblem::kNone};
  const std::optional<std::u16string> utf8 = Utf16OfUtf8(bytes, 0);
  // Bytes that are not valid UTF-8 are taken as ANSI text unchanged, never as kNotText.
  return utf8 ? InCodePage(utf8) : DecodedText{bytes, TextProblem::kNone};
}

std::string TextProblemMessage(const std::string& path, TextProblem problem) {
  if (problem == TextProblem::kNotInCodePage) {
    return path + " was not read: it holds characters that this system's code page cannot show.";
  }
  // Every problem other than kNotInCodePage, kNone included, gets this message.
  return path + " was not read: it is not text in the system's code page, UTF-8 or UTF-16.";
}
