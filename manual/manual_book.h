// The whole manual as read from its documentation folder: the table of contents (contents.txt)
// and every page it lists. Reads files; single-threaded.
//
// contents.txt lists the pages in reading order: a line at the left margin starts a section of
// the table of contents, an indented line names a page (its file without ".txt"). Every .txt
// file of the folder must be listed, and every listed page must exist.
#pragma once

#include <string>
#include <vector>

#include "manual/doc_page.h"

namespace manual {

struct ContentsSection {
  std::string m_title;
  std::vector<std::string> m_pageIds;
};

struct Book {
  std::vector<ContentsSection> m_contents;
  std::vector<DocPage> m_pages;  // in contents order

  const DocPage* FindPage(const std::string& id) const;
};

// Reads the folder; what is wrong goes to `problems`, one line each.
Book ReadBook(const std::string& folder, std::vector<std::string>& problems);

// The anchor of an entry or heading on its page: lower case letters and digits, other runs as "-".
std::string AnchorOf(const std::string& name);

}  // namespace manual
