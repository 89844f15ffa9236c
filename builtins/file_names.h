// Pure helpers of the file built-ins: splitting and joining paths, roots, wildcard destination
// names, attribute letters and time strings. Both "\" and "/" separate path parts. No state; any
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "builtins/macros_services.h"

namespace builtins {

// The attribute bits the file built-ins know, with the values the system gives them.
namespace file_attribute {
constexpr uint32_t kReadOnly = 0x1;
constexpr uint32_t kHidden = 0x2;
constexpr uint32_t kSystem = 0x4;
constexpr uint32_t kDirectory = 0x10;
constexpr uint32_t kArchive = 0x20;
constexpr uint32_t kNormal = 0x80;
constexpr uint32_t kTemporary = 0x100;
constexpr uint32_t kReparsePoint = 0x400;
constexpr uint32_t kCompressed = 0x800;
constexpr uint32_t kOffline = 0x1000;
}  // namespace file_attribute

// The folder part of a path (without its final separator, but keeping a root's "C:\" or "/"),
// and the final component; "" when there is none.
std::string FolderOfPath(const std::string& path);
std::string NameOfPath(const std::string& path);
// folder + separator + name, with no doubled separator after a root such as "C:\".
std::string ChildPath(const std::string& folder, const std::string& name);
// Whether a full path names a root: "C:\", "C:", "\\server\share", "/", or nothing at all.
bool IsRootPath(const std::string& fullPath);
// The root of a full path ("C:" or "\\server\share", compared without case); "" for others.
std::string DriveOfPath(const std::string& fullPath);
bool HasWildcard(const std::string& path);

// The name a file called `sourceName` gets when copied or moved to `destinationName`: the
// destination itself without "*"; otherwise its name part with the first "*" replaced by the
// source's name and its extension part by the source's extension (an empty extension part takes
// the source's extension), further "*" dropped.
std::string WildcardDestinationName(const std::string& destinationName,
                                    const std::string& sourceName);

// The letters FILEGETATTRIB writes, in the order "RASHNDOCT".
std::string AttributeLetters(uint32_t attributes);
// Reads "+RS-H" style changes: "+" adds, "-" removes, adding at first. False for a letter other
// than R, A, S, H, N, O, T (either case).
bool ParseAttributeChanges(const std::string& text, uint32_t& added, uint32_t& removed);

// Reads "YYYYMMDDhhmmss": the year is required, each later two-digit group optional (month and
// day default to 1, the time to 00:00:00). False for fewer than four digits or a non-digit.
bool ParseTimeString(const std::string& text, LocalTime& time);

}  // namespace builtins
