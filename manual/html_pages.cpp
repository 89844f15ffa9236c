// The HTML of the manual: plain pages, one style sheet, a search over a generated index.
#include "manual/html_pages.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

#include "robot/html_escape.h"

namespace manual {

namespace {

constexpr char kIndexTitle[] = "Morvanta Help";

// Link names are stored and looked up through this, so links match without regard to ASCII case;
// each byte is lowered on its own.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A JavaScript string literal.
std::string JsString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '<') {
      out += "\\u003c";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// Where each name a link may use leads: "page.html#anchor".
class LinkTargets {
 public:
  // Registered names are "index", each page id, "page#anchor" for each heading and entry, each
  // entry name, and "message N" on messages pages. For example, entry "Sort Array" on page
  // "arrays" is reached as "sort array" and as "arrays#sort-array", both leading to
  // "arrays.html#sort-array".
  explicit LinkTargets(const Book& book) {
    Add("index", "index.html");
    for (const DocPage& page : book.m_pages) {
      Add(page.m_id, page.m_id + ".html");
      for (const Block& block : page.m_blocks) {
        if (block.m_kind == Block::Kind::kHeading)
          Add(page.m_id + "#" + AnchorOf(block.m_lines[0]), "");
      }
      for (const Entry& entry : page.m_entries) {
        const std::string href = page.m_id + ".html#" + AnchorOf(entry.m_name);
        Add(entry.m_name, href);
        // Message entries are named by their number, so this key is what lets [[message 32]] reach
        // entry "32".
        if (page.m_kind == "messages") Add("message " + entry.m_name, href);
        Add(page.m_id + "#" + AnchorOf(entry.m_name), href);
      }
    }
  }

  // The address for a target, or "" when it leads nowhere.
  std::string Resolve(const std::string& target) const {
    // Only the target as a whole is lowered, so [[guide#Loops]] finds heading "Loops" on page
    // "guide". [[guide#My Heading]] finds nothing, because the key was stored as
    // "guide#my-heading".
    auto found = m_targets.find(Lower(target));
    if (found != m_targets.end()) return found->second;
    return std::string();
  }

 private:
  void Add(const std::string& name, const std::string& href) {
    std::string address = href;
    // An empty href marks a heading: "guide#loops" is split at its '#' into "guide.html#loops".
    if (address.empty()) {  // "page#anchor" of a heading
      const size_t hash = name.find('#');
      address = name.substr(0, hash) + ".html" + name.substr(hash);
    }
    // emplace keeps the first address given for a name. When an entry name repeats, or equals an
    // earlier id, the page that comes first in contents order wins, and "index" is registered
    // before all of them.
    m_targets.emplace(Lower(name), address);
  }

  std::map<std::string, std::string> m_targets;
};

// The writer holds references to the book, the tables and the problem list, so all three must
// outlive it. m_pageId names the page being written, so that Link can report a bad link against
// that page's file.
class PageWriter {
 public:
  PageWriter(const Book& book, const ProgramTables& tables, std::vector<std::string>& problems)
      : m_book(book), m_tables(tables), m_links(book), m_problems(problems) {}

  // Order on the page: head and Contents link, title, the page's own blocks, the key table (keys
  // pages only), an entry list when there are two or more entries (never on keys pages), then
  // every entry.
  std::string Page(const DocPage& page) {
    m_pageId = page.m_id;
    std::string html = Head(page.m_title) +
                       "<p class=\"nav\"><a href=\"index.html\">Contents</a></p>\n<h1>" +
                       EscapeHtml(page.m_title) + "</h1>\n";
    html += Blocks(page.m_blocks);
    if (page.m_kind == "keys") html += KeyTable();
    if (page.m_entries.size() > 1 && page.m_kind != "keys") html += EntryList(page);
    for (const Entry& entry : page.m_entries) html += EntryHtml(page, entry);
    return html + "</body>\n</html>\n";
  }

  std::string Index() {
    m_pageId = "index";
    std::string html =
        Head(kIndexTitle) + "<h1>" + std::string(kIndexTitle) + "</h1>\n" +
        "<p><input id=\"search\" type=\"search\" placeholder=\"Search the manual\" autofocus></p>\n"
        "<ul id=\"results\"></ul>\n<div id=\"contents\">\n";
    for (const ContentsSection& section : m_book.m_contents) {
      html += "<h2>" + EscapeHtml(section.m_title) + "</h2>\n<ul>\n";
      for (const std::string& id : section.m_pageIds) {
        // Ids that FindPage does not know are left out of the contents without a problem being
        // added here.
        const DocPage* page = m_book.FindPage(id);
        if (page)
          html += "<li><a href=\"" + id + ".html\">" + EscapeHtml(page->m_title) + "</a></li>\n";
      }
      html += "</ul>\n";
    }
    html += BuiltinsFromAToZ();
    // search.js is not written by this code; it only reaches the output if it sits in the static
    // folder.
    return html +
           "</div>\n<script src=\"search-index.js\"></script>\n<script "
           "src=\"search.js\"></script>\n</body>\n</html>\n";
  }

  // Every built-in in alphabetical order, each linked to its entry.
  std::string BuiltinsFromAToZ() const {
    // Keying by the upper-cased name sorts the list without regard to ASCII case. When the same
    // name appears on two builtins pages, only the later page's link is kept.
    std::map<std::string, std::string> names;  // upper-case name: link
    for (const DocPage& page : m_book.m_pages) {
      if (page.m_kind != "builtins") continue;
      for (const Entry& entry : page.m_entries) {
        std::string upper = entry.m_name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names[upper] = "<a href=\"" + page.m_id + ".html#" + AnchorOf(entry.m_name) + "\">" +
                       EscapeHtml(entry.m_name) + "</a>";
      }
    }
    std::string html = "<h2>Built-in functions from A to Z</h2>\n<p class=\"entries\">";
    for (const auto& name : names) html += name.second + " ";
    return html + "</p>\n";
  }

  // Inline text: `code`, [[target]] and [[target|text]].
  std::string Inline(const std::string& text) { return RenderInline(text, Rendering::kHtml); }
  // Inline text as a reader sees it on the page, for places that show plain text (the search
  // results): the code without its quotes, a link as its shown text.
  std::string PlainText(const std::string& text) { return RenderInline(text, Rendering::kPlain); }

 private:
  enum class Rendering { kHtml, kPlain };

  // The text is scanned left to right, and code spans are taken before links, so [[ inside
  // backquotes stays literal. A backquote without a partner, or "[[" without a later "]]", is
  // output as an ordinary character. For example, "`a` [[x|y]]" gives "<code>a</code> " and then
  // the link x shown as "y".
  std::string RenderInline(const std::string& text, Rendering rendering) {
    const bool html = rendering == Rendering::kHtml;
    std::string out;
    for (size_t i = 0; i < text.size();) {
      if (text[i] == '`') {
        const size_t end = text.find('`', i + 1);
        if (end != std::string::npos) {
          const std::string code = text.substr(i + 1, end - i - 1);
          out += html ? "<code>" + EscapeHtml(code) + "</code>" : code;
          i = end + 1;
          continue;
        }
      }
      if (text.compare(i, 2, "[[") == 0) {
        const size_t end = text.find("]]", i + 2);
        if (end != std::string::npos) {
          const std::string inside = text.substr(i + 2, end - i - 2);
          out += html ? Link(inside) : ShownText(inside);
          i = end + 2;
          continue;
        }
      }
      if (html) {
        AppendEscapedHtml(out, text[i]);
      } else {
        out += text[i];
      }
      ++i;
    }
    return out;
  }

  std::string Head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           EscapeHtml(title) +
           "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n";
  }

  // What a link shows: its own text, else the title of the page it names, else its target.
  std::string ShownText(const std::string& inside) const {
    // [[arrays|the array page]] shows "the array page". [[arrays]] shows that page's title.
    // [[Sort]], with no page of that id, shows "Sort". FindPage matches the id exactly, unlike
    // Resolve, which ignores case.
    const size_t bar = inside.find('|');
    if (bar != std::string::npos) return inside.substr(bar + 1);
    const DocPage* page = m_book.FindPage(inside);
    return page ? page->m_title : inside;
  }

  std::string Link(const std::string& inside) {
    // The target is the text before '|', or all of it when there is no bar.
    const std::string target = inside.substr(0, inside.find('|'));
    const std::string shown = ShownText(inside);
    const std::string href = m_links.Resolve(target);
    // An unresolved link is reported and rendered as its escaped shown text, so the page is still
    // written.
    if (href.empty()) {
      m_problems.push_back(m_pageId + ".txt: the link [[" + inside + "]] leads nowhere");
      return EscapeHtml(shown);
    }
    return "<a href=\"" + EscapeHtml(href) + "\">" + EscapeHtml(shown) + "</a>";
  }

  std::string Blocks(const std::vector<Block>& blocks) {
    std::string html;
    for (const Block& block : blocks) html += BlockHtml(block);
    return html;
  }

  std::string BlockHtml(const Block& block) {
    switch (block.m_kind) {
      case Block::Kind::kParagraph: {
        std::string text;
        // Paragraph lines are joined with single spaces before inline rendering, so a code span or
        // link may run across a line break.
        for (const std::string& line : block.m_lines) text += (text.empty() ? "" : " ") + line;
        return "<p>" + Inline(text) + "</p>\n";
      }
      case Block::Kind::kHeading:
        // The id is AnchorOf of the raw heading text, markup included, which is the same anchor
        // that LinkTargets and SearchIndex use.
        return "<h2 id=\"" + AnchorOf(block.m_lines[0]) + "\">" + Inline(block.m_lines[0]) +
               "</h2>\n";
      case Block::Kind::kList: {
        std::string html = "<ul>\n";
        for (const std::string& item : block.m_lines) html += "<li>" + Inline(item) + "</li>\n";
        return html + "</ul>\n";
      }
      case Block::Kind::kCode:
        // Code lines are escaped but not rendered inline, so backquotes and [[ ]] appear exactly
        // as written.
        return "<pre>" + Lines(block.m_lines) + "</pre>\n";
      case Block::Kind::kExample:
        return ExampleHtml(block.m_example);
      case Block::Kind::kPicture:
        return "<figure><img src=\"" + EscapeHtml(block.m_lines[0]) + "\" alt=\"" +
               EscapeHtml(block.m_lines[1]) + "\"><figcaption>" + Inline(block.m_lines[1]) +
               "</figcaption></figure>\n";
    }
    return std::string();
  }

  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += EscapeHtml(line) + "\n";
    return text;
  }

  std::string ExampleHtml(const Example& example) {
    std::string html =
        "<div class=\"example\">\n<p class=\"caption\">Example" +
        (example.m_caption.empty() ? std::string() : ": " + Inline(example.m_caption)) +
        (example.m_desktop ? " <span class=\"desktop\">(needs the Windows desktop)</span>" : "") +
        "</p>\n<pre class=\"script\">" + Lines(example.m_script) + "</pre>\n";
    // A nonzero message number takes precedence over m_gives. The link goes through the link
    // table, so for 32 it resolves "message 32", and a number that has no entry is reported as a
    // problem.
    if (example.m_errorNumber != 0) {
      const std::string number = std::to_string(example.m_errorNumber);
      return html + "<p>The run stops on line " + std::to_string(example.m_errorLine) + " with " +
             Link("message " + number + "|message " + number) + ".</p>\n</div>\n";
    }
    if (example.m_gives.empty()) return html + "<p>The run sets no variables.</p>\n</div>\n";
    return html + "<p>Afterwards the variables hold:</p>\n<pre class=\"gives\">" +
           Lines(example.m_gives) + "</pre>\n</div>\n";
  }

  std::string EntryList(const DocPage& page) {
    std::string html = "<p class=\"entries\">";
    for (const Entry& entry : page.m_entries) {
      html += "<a href=\"#" + AnchorOf(entry.m_name) + "\">" + EscapeHtml(EntryTitle(page, entry)) +
              "</a> ";
    }
    return html + "</p>\n";
  }

  // On messages pages the name is read as a 1-based number. For "32", the title becomes "32 " plus
  // m_messages[31]. A name that atoi reads as 0, or a number past the table, is shown alone.
  std::string EntryTitle(const DocPage& page, const Entry& entry) const {
    if (page.m_kind != "messages") return entry.m_name;
    const size_t number = static_cast<size_t>(std::atoi(entry.m_name.c_str()));
    return number >= 1 && number <= m_tables.m_messages.size()
               ? entry.m_name + " " + m_tables.m_messages[number - 1]
               : entry.m_name;
  }

  std::string EntryHtml(const DocPage& page, const Entry& entry) {
    std::string html = "<div class=\"entry\">\n<h2 id=\"" + AnchorOf(entry.m_name) + "\">" +
                       EscapeHtml(EntryTitle(page, entry)) + "</h2>\n";
    if (!entry.m_call.empty()) {
      html += "<pre class=\"call\">" + EscapeHtml(entry.m_call) + "</pre>\n";
      // On actions pages the call is shown a second time, as ActionStatement turns it.
      if (page.m_kind == "actions") {
        html += "<p>becomes the statement</p>\n<pre class=\"call\">" +
                EscapeHtml(ActionStatement(entry.m_call)) + "</pre>\n";
      }
    }
    // Within an entry, the text blocks come before the argument table, the result and @ERROR.
    html += Blocks(entry.m_blocks);
    if (!entry.m_arguments.empty()) {
      html += "<table class=\"args\">\n";
      for (const Argument& argument : entry.m_arguments) {
        html += "<tr><td><code>" + EscapeHtml(argument.m_name) + "</code></td><td>" +
                Inline(argument.m_text) + "</td></tr>\n";
      }
      html += "</table>\n";
    }
    if (!entry.m_result.empty()) html += "<p><b>Result:</b> " + Inline(entry.m_result) + "</p>\n";
    if (!entry.m_errors.empty()) html += "<p><b>@ERROR:</b> " + Inline(entry.m_errors) + "</p>\n";
    return html + "</div>\n";
  }

  std::string KeyTable() {
    std::string html = "<table class=\"keys\">\n<tr><th>Key name</th><th>Key code</th></tr>\n";
    // The key list comes from the program's tables, not from the page file.
    for (const KeyName& key : m_tables.m_keys) {
      html += "<tr><td><code>" + EscapeHtml(key.m_name) + "</code></td><td>" +
              std::to_string(key.m_code) + "</td></tr>\n";
    }
    return html + "</table>\n";
  }

  const Book& m_book;
  const ProgramTables& m_tables;
  LinkTargets m_links;
  std::vector<std::string>& m_problems;
  std::string m_pageId;
};

// The first paragraph of a list of blocks as plain text, for the search results.
std::string Summary(const std::vector<Block>& blocks, PageWriter& writer) {
  // Only the first paragraph is used; other kinds of block are skipped. The text is cut to 140
  // bytes plus "...", and is empty when there is no paragraph.
  for (const Block& block : blocks) {
    if (block.m_kind != Block::Kind::kParagraph) continue;
    std::string text;
    for (const std::string& line : block.m_lines) text += (text.empty() ? "" : " ") + line;
    // Plain rendering never calls Link, so building the search index adds no link problems,
    // whatever m_pageId holds.
    text = writer.PlainText(text);
    constexpr size_t kLongest = 140;
    return text.size() > kLongest ? text.substr(0, kLongest) + "..." : text;
  }
  return std::string();
}

// Each record is [title, href, summary], written page by page in contents order. A heading's
// summary is its page title, while an entry's is its first paragraph. The trailing comma after the
// last record is allowed in a JavaScript array literal.
std::string SearchIndex(const Book& book, PageWriter& writer) {
  std::string js = "var manualIndex = [\n";
  const auto add = [&js](const std::string& title, const std::string& href,
                         const std::string& summary) {
    js += "[" + JsString(title) + "," + JsString(href) + "," + JsString(summary) + "],\n";
  };
  for (const DocPage& page : book.m_pages) {
    add(page.m_title, page.m_id + ".html", Summary(page.m_blocks, writer));
    for (const Block& block : page.m_blocks) {
      if (block.m_kind == Block::Kind::kHeading) {
        add(writer.PlainText(block.m_lines[0]), page.m_id + ".html#" + AnchorOf(block.m_lines[0]),
            page.m_title);
      }
    }
    for (const Entry& entry : page.m_entries) {
      add(entry.m_name, page.m_id + ".html#" + AnchorOf(entry.m_name),
          Summary(entry.m_blocks, writer));
    }
  }
  return js + "];\n";
}

// Link markup left in a generated file would show to the reader as it stands: "[[" and "]]"
// on one line.
void CheckNoMarkupLeft(const std::string& fileName, const std::string& text,
                       std::vector<std::string>& problems) {
  // From each "[[", the next "]]" is found. If none is left, the scan stops. If it comes before
  // the next newline (npos on the last line counts as later), the span is reported and the scan
  // stops, so at most one span is reported per file.
  for (size_t open = text.find("[["); open != std::string::npos; open = text.find("[[", open + 2)) {
    const size_t close = text.find("]]", open + 2);
    if (close == std::string::npos) return;
    if (close < text.find('\n', open)) {
      problems.push_back(fileName + " still holds the link markup " +
                         text.substr(open, close + 2 - open));
      return;
    }
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text,
               std::vector<std::string>& problems) {
  // The check only reports; the file is written either way.
  CheckNoMarkupLeft(path.filename().string(), text, problems);
  std::ofstream file(path, std::ios::binary);
  file << text;
  // A failed open or write shows up in the stream's state.
  if (!file) problems.push_back("cannot write " + path.string());
}

}  // namespace

void WriteHtml(const Book& book, const ProgramTables& tables, const std::string& staticFolder,
               const std::string& outFolder, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::error_code error;
  // An error here is not reported directly; the writes that follow then fail and are reported by
  // WriteText.
  fs::create_directories(outFolder, error);
  PageWriter writer(book, tables, problems);
  // Page problems come first, then the index's, then the search index's; one writer serves all
  // three.
  for (const DocPage& page : book.m_pages)
    WriteText(fs::path(outFolder) / (page.m_id + ".html"), writer.Page(page), problems);
  WriteText(fs::path(outFolder) / "index.html", writer.Index(), problems);
  WriteText(fs::path(outFolder) / "search-index.js", SearchIndex(book, writer), problems);
  // A static folder that cannot be listed gives no iterations and no problem.
  for (const auto& file : fs::directory_iterator(staticFolder, error)) {
    // Static files are copied last, so a static file with the same name as a generated one
    // replaces it.
    fs::copy_file(file.path(), fs::path(outFolder) / file.path().filename(),
                  fs::copy_options::overwrite_existing, error);
    if (error) problems.push_back("cannot copy " + file.path().string());
  }
}

}  // namespace manual
