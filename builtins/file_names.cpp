// Path, wildcard-name, attribute-letter and time-string helpers of the file built-ins.
#include "builtins/file_names.h"

#include <cctype>

#include "base/files.h"

namespace builtins {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDriveLetter(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

bool IsUncPath(const std::string& path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

// The length of the root part: "C:\" 3, "C:" 2, "/" 1, "\\server\share\" up to its separator.
size_t RootLength(const std::string& path) {
  if (HasDriveLetter(path)) return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  if (IsUncPath(path)) {
    size_t server = path.find_first_of("\\/", 2);
    // A server with no share separator counts wholly as root, so "\\server" has no folder or name
    // part.
    if (server == std::string::npos) return path.size();
    size_t share = path.find_first_of("\\/", server + 1);
    return share == std::string::npos ? path.size() : share + 1;
  }
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// Splits a file name at its last dot: "a.tar.gz" gives "a.tar" and "gz"; no dot gives no extension.
void SplitExtension(const std::string& name, std::string& stem, std::string& extension) {
  size_t dot = name.rfind('.');
  stem = dot == std::string::npos ? name : name.substr(0, dot);
  extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Only the first star takes the replacement and later stars are dropped, so "a*b*" with "x" gives
// "axb"; a part without a star stays as written.
std::string ReplaceFirstStar(const std::string& pattern, const std::string& replacement) {
  std::string out;
  bool replaced = false;
  for (char c : pattern) {
    if (c != '*') {
      out += c;
    } else if (!replaced) {
      out += replacement;
      replaced = true;
    }
  }
  return out;
}

struct AttributeLetter {
  char m_letter;
  uint32_t m_bit;
};

constexpr AttributeLetter kReadLetters[] = {
    {'R', file_attribute::kReadOnly},  {'A', file_attribute::kArchive},
    {'S', file_attribute::kSystem},    {'H', file_attribute::kHidden},
    {'N', file_attribute::kNormal},    {'D', file_attribute::kDirectory},
    {'O', file_attribute::kOffline},   {'C', file_attribute::kCompressed},
    {'T', file_attribute::kTemporary},
};

// Folder and compressed can be read but not set, so a 'D' or 'C' in an attribute change makes the
// parse fail.
constexpr AttributeLetter kSettableLetters[] = {
    {'R', file_attribute::kReadOnly},  {'A', file_attribute::kArchive},
    {'S', file_attribute::kSystem},    {'H', file_attribute::kHidden},
    {'N', file_attribute::kNormal},    {'O', file_attribute::kOffline},
    {'T', file_attribute::kTemporary},
};

// Reads `count` digits at `at` into `value`; false when they are not all digits.
bool ReadDigits(const std::string& text, size_t at, size_t count, int& value) {
  // Callers keep the digits inside the text; this loop does not check the length.
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
  size_t root = RootLength(path);
  size_t slash = path.find_last_of("\\/");
  // "C:\a\b.txt" gives "C:\a", "C:\b.txt" keeps the root "C:\", and a bare "b.txt" gives "".
  if (slash == std::string::npos || slash < root) return path.substr(0, root);
  return path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
  size_t root = RootLength(path);
  size_t slash = path.find_last_of("\\/");
  // The name starts after the last separator but never inside the root, so "C:\" gives "" and
  // "C:x" gives "x".
  size_t start = slash == std::string::npos || slash < root ? root : slash + 1;
  return start >= path.size() ? std::string() : path.substr(start);
}

std::string ChildPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  // A bare drive such as "C:" is joined without a separator, giving the drive-relative "C:x".
  if (IsSeparator(folder.back()) || (folder.size() == 2 && HasDriveLetter(folder)))
    return folder + name;
  return folder + kPathSeparator + name;
}

bool IsRootPath(const std::string& fullPath) {
  size_t root = RootLength(fullPath);
  // An empty path counts as a root, so FileDelete refuses a blank argument.
  if (fullPath.empty()) return true;
  // Relative paths are never roots.
  if (root == 0) return false;
  for (size_t i = root; i < fullPath.size(); ++i) {
    if (!IsSeparator(fullPath[i])) return false;
  }
  return true;
}

std::string DriveOfPath(const std::string& fullPath) {
  // "\\Srv\Share\x" gives "\\srv\share" and "C:\x" gives "c:": separators become backslashes,
  // letters are lowered and trailing separators are dropped.
  std::string drive = fullPath.substr(0, RootLength(fullPath));
  while (!drive.empty() && IsSeparator(drive.back())) drive.pop_back();
  for (char& c : drive)
    c = IsSeparator(c) ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return drive;
}

bool HasWildcard(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

std::string WildcardDestinationName(const std::string& destinationName,
                                    const std::string& sourceName) {
  // A name without a star is used as given for every source file.
  if (destinationName.find('*') == std::string::npos) return destinationName;
  std::string destinationStem, destinationExtension, sourceStem, sourceExtension;
  SplitExtension(destinationName, destinationStem, destinationExtension);
  SplitExtension(sourceName, sourceStem, sourceExtension);
  std::string stem = ReplaceFirstStar(destinationStem, sourceStem);
  std::string extension = ReplaceFirstStar(destinationExtension, sourceExtension);
  // An extension part that ends up empty takes the source's, so "*." acts like "*.*"; "new*.bak"
  // with "a.txt" gives "newa.bak".
  if (extension.empty()) extension = sourceExtension;
  return extension.empty() ? stem : stem + "." + extension;
}

std::string AttributeLetters(uint32_t attributes) {
  std::string letters;
  for (const AttributeLetter& entry : kReadLetters) {
    if (attributes & entry.m_bit) letters += entry.m_letter;
  }
  return letters;
}

bool ParseAttributeChanges(const std::string& text, uint32_t& added, uint32_t& removed) {
  added = removed = 0;
  // Letters before any sign are added, and a sign switches the mode for every letter after it, so
  // "R-HS" adds read-only and removes hidden and system.
  bool adding = true;
  for (char c : text) {
    if (c == '+' || c == '-') {
      adding = c == '+';
      continue;
    }
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const AttributeLetter* found = nullptr;
    for (const AttributeLetter& entry : kSettableLetters) {
      if (entry.m_letter == upper) found = &entry;
    }
    // Any other character, spaces included, rejects the whole text.
    if (!found) return false;
    (adding ? added : removed) |= found->m_bit;
  }
  return true;
}

bool ParseTimeString(const std::string& text, LocalTime& time) {
  time = LocalTime();
  time.m_month = time.m_day = 1;
  // Fields may be left off from the end: a year alone, or a year plus any run of two-digit fields,
  // with month and day defaulting to 1.
  if (text.size() < 4 || !ReadDigits(text, 0, 4, time.m_year)) return false;
  int* const parts[] = {&time.m_month, &time.m_day, &time.m_hour, &time.m_minute, &time.m_second};
  size_t at = 4;
  for (int* part : parts) {
    // A trailing part shorter than two characters is ignored, so one odd digit at the end does not
    // fail.
    if (at + 2 > text.size()) break;
    if (!ReadDigits(text, at, 2, *part)) return false;
    at += 2;
  }
  return true;
}

}  // namespace builtins
