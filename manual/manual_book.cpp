// Reading the documentation folder.
#include "manual/manual_book.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace manual {

namespace {

constexpr char kContentsFile[] = "contents.txt";

// The file is read whole in binary, so '\r' stays in the text. It returns false only when the file
// cannot be opened.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

// A line at the left margin is a section title, and a line indented by spaces or tabs is a page
// id, with only the leading space removed. For example, "Basics" then "  intro" gives section
// "Basics" with page "intro".
std::vector<ContentsSection> ParseContents(const std::string& text,
                                           std::vector<std::string>& problems) {
  std::vector<ContentsSection> sections;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) continue;
    if (first == 0) {
      sections.push_back({line, {}});
    } else if (sections.empty()) {
      problems.push_back(std::string(kContentsFile) + ": page " + line.substr(first) +
                         " comes before any section");
    } else {
      sections.back().m_pageIds.push_back(line.substr(first));
    }
  }
  return sections;
}

}  // namespace

// This is a linear, exact, case-sensitive match. The pointer stays valid only while m_pages is not
// changed.
const DocPage* Book::FindPage(const std::string& id) const {
  for (const DocPage& page : m_pages) {
    if (page.m_id == id) return &page;
  }
  return nullptr;
}

Book ReadBook(const std::string& folder, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  Book book;
  std::string text;
  if (!ReadFile(fs::path(folder) / kContentsFile, text)) {
    problems.push_back(folder + ": no " + kContentsFile);
    return book;
  }
  book.m_contents = ParseContents(text, problems);
  std::set<std::string> listed;
  for (const ContentsSection& section : book.m_contents) {
    for (const std::string& id : section.m_pageIds) {
      // A duplicate is reported but still read again, so its page appears twice in m_pages.
      if (!listed.insert(id).second)
        problems.push_back(std::string(kContentsFile) + ": " + id + " is listed twice");
      if (!ReadFile(fs::path(folder) / (id + ".txt"), text)) {
        problems.push_back(std::string(kContentsFile) + ": no page " + id + ".txt");
        continue;
      }
      book.m_pages.push_back(ParseDocPage(id, text, problems));
    }
  }
  std::error_code error;
  // Listing errors are ignored. Each other .txt file whose name without extension was never listed
  // is reported.
  for (const auto& file : fs::directory_iterator(folder, error)) {
    const fs::path path = file.path();
    if (path.extension() != ".txt" || path.filename() == kContentsFile) continue;
    if (!listed.count(path.stem().string()))
      problems.push_back(path.filename().string() + " is not in " + kContentsFile);
  }
  return book;
}

// "Sort Array (2)" becomes "sort-array-2": a leading non-alphanumeric is dropped because the
// anchor is still empty, and a trailing '-' is trimmed. A name with no ASCII letter or digit
// becomes "x".
std::string AnchorOf(const std::string& name) {
  std::string anchor;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) {
      anchor += static_cast<char>(std::tolower(u));
    } else if (!anchor.empty() && anchor.back() != '-') {
      anchor += '-';
    }
  }
  while (!anchor.empty() && anchor.back() == '-') anchor.pop_back();
  return anchor.empty() ? "x" : anchor;
}

}  // namespace manual
