// The system's 8-bit ANSI code page, in which robot files, names and messages are kept: Unicode
// text converted into it exactly or not at all. On Windows the system's own tables; elsewhere
// Windows-1252, the Western code page. Pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>

// `text` (UTF-16) in the ANSI code page; nullopt when a character has no exact counterpart there
// (no look-alike is taken in its place).
std::optional<std::string> AnsiFromUtf16(const std::u16string& text);

// ANSI text as UTF-16; every byte has its character.
std::u16string Utf16FromAnsi(const std::string& text);
