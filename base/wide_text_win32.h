// ANSI text in the system's code page as the wide text of the system calls that take wide text only
// (shell links, logon, COM services, image files), and back. Windows builds only; any thread.
#pragma once

#include <cstddef>
#include <string>

// `text` up to its first NUL, as the system calls read it, converted straight into `wide` (no
// other copy is made: a password converted so can be wiped afterwards).
void AssignWideFromAnsi(const std::string& text, std::wstring& wide);
std::wstring WideFromAnsi(const std::string& text);

// Wide text in the ANSI code page, a character without its counterpart taking the nearest one
// or "?": `length` characters, or up to the first NUL.
std::string AnsiFromWide(const wchar_t* text, std::size_t length);
std::string AnsiFromWide(const wchar_t* text);
