// Reading a documentation file: a small line-by-line state machine over the format in doc_page.h.
#include "manual/doc_page.h"

#include <cstdio>
#include <sstream>

namespace manual {

namespace {

// Four spaces mark code, script and expected-output lines; sizeof kIndent - 1 strips exactly those
// four.
constexpr char kIndent[] = "    ";

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "field: value" when the line starts with `field` and a colon; the value trimmed.
bool ReadField(const std::string& line, const std::string& field, std::string& value) {
  if (!StartsWith(line, field + ":")) return false;
  value = Trim(line.substr(field.size() + 1));
  return true;
}

// TakeLine routes each line by four pieces of state: the open indented part, a pending outcome
// after an example script, the open paragraph or list, and the field that text lines continue.
class PageReader {
 public:
  PageReader(const std::string& id, std::vector<std::string>& problems) : m_problems(problems) {
    m_page.m_id = id;
  }

  void Read(const std::string& text) {
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) {
      // Drops the carriage return of CRLF files, so fields and blanks read the same either way.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      ++m_lineNumber;
      TakeLine(line);
    }
    // A file that ends inside a script sets m_expectOutcome here, so that missing outcome is still
    // reported.
    EndIndented();
    EndText();
    if (m_expectOutcome)
      Problem("the example needs \"gives:\" or \"error: N line L\" after its script",
              ExampleLine());
    if (m_page.m_title.empty()) Problem("the page has no title");
  }

  // Moves the page out, so it is called once, after Read.
  DocPage Page() { return std::move(m_page); }

 private:
  enum class Indented { kNone, kCode, kScript, kGives };

  std::vector<Block>& Blocks() {
    // Blocks before the first "== " line belong to the page; after it they go to the latest entry.
    return m_page.m_entries.empty() ? m_page.m_blocks : m_page.m_entries.back().m_blocks;
  }

  void Problem(const std::string& what, int line = 0) {
    m_problems.push_back(m_page.m_id + ".txt:" + std::to_string(line ? line : m_lineNumber) + ": " +
                         what);
  }

  // Reports at the example's header line; the example is still the last block, because its script
  // lines go into it.
  int ExampleLine() { return Blocks().empty() ? 0 : Blocks().back().m_example.m_sourceLine; }

  void TakeLine(const std::string& line) {
    // Indented parts are tried first so that blank lines inside code or scripts are kept rather
    // than ending text.
    if (m_indented != Indented::kNone && TakeIndented(line)) return;
    if (Trim(line).empty()) {
      EndText();
      return;
    }
    if (StartsWith(line, kIndent)) {
      EndText();
      Blocks().push_back(Block{Block::Kind::kCode, {}, {}});
      m_indented = Indented::kCode;
      TakeIndented(line);
      return;
    }
    // Only the first non-blank, non-indented line after a script may be the outcome; without it
    // the problem is reported once and the wait is cleared.
    if (m_expectOutcome && TakeOutcome(line)) return;
    if (m_expectOutcome)
      Problem("the example needs \"gives:\" or \"error: N line L\" after its script",
              ExampleLine());
    m_expectOutcome = false;
    if (TakeHeader(line) || TakeEntryField(line) || TakeStructure(line)) return;
    TakeText(line);
  }

  // An indented line, or a blank inside indented lines; false when the indented part has ended.
  bool TakeIndented(const std::string& line) {
    // Blanks are held back and inserted only before a later indented line. Leading and trailing
    // blanks vanish: "    a", "", "", "    b" gives a, two empty lines, b.
    if (Trim(line).empty()) {
      ++m_blankLines;
      return true;
    }
    // Returning false lets TakeLine handle the line that ended the indented part.
    if (!StartsWith(line, kIndent)) {
      EndIndented();
      return false;
    }
    std::vector<std::string>& lines = IndentedLines();
    if (!lines.empty()) lines.insert(lines.end(), m_blankLines, std::string());
    m_blankLines = 0;
    lines.push_back(line.substr(sizeof kIndent - 1));
    return true;
  }

  std::vector<std::string>& IndentedLines() {
    Block& block = Blocks().back();
    if (m_indented == Indented::kScript) return block.m_example.m_script;
    if (m_indented == Indented::kGives) return block.m_example.m_gives;
    return block.m_lines;
  }

  void EndIndented() {
    // A finished script, even an empty one, requires "gives:" or "error:" as the next line.
    if (m_indented == Indented::kScript) m_expectOutcome = true;
    m_indented = Indented::kNone;
    m_blankLines = 0;
  }

  bool TakeOutcome(const std::string& line) {
    Example& example = Blocks().back().m_example;
    std::string value;
    if (ReadField(line, "gives", value)) {
      m_expectOutcome = false;
      if (!value.empty())
        Problem("the expected variables go on the indented lines below \"gives:\"");
      m_indented = Indented::kGives;
      return true;
    }
    if (ReadField(line, "error", value)) {
      m_expectOutcome = false;
      if (std::sscanf(value.c_str(), "%d line %d", &example.m_errorNumber, &example.m_errorLine) !=
          2) {
        Problem("write an expected error as \"error: NUMBER line LINE\"");
      }
      return true;
    }
    return false;
  }

  bool TakeHeader(const std::string& line) {
    std::string value;
    if (ReadField(line, "title", value)) {
      m_page.m_title = value;
      return true;
    }
    // Title and kind may appear anywhere in the page; the last one wins.
    if (ReadField(line, "kind", value)) {
      m_page.m_kind = value;
      return true;
    }
    return false;
  }

  bool TakeEntryField(const std::string& line) {
    if (StartsWith(line, "== ")) {
      EndText();
      Entry entry;
      entry.m_name = Trim(line.substr(3));
      entry.m_sourceLine = m_lineNumber;
      // EndText runs before this push_back, so m_field never points into an entry the vector might
      // move.
      m_page.m_entries.push_back(entry);
      return true;
    }
    if (m_page.m_entries.empty()) return false;
    Entry& entry = m_page.m_entries.back();
    std::string value;
    // The call is written directly into the entry and takes no continuation lines, unlike result,
    // errors and arguments.
    if (ReadField(line, "call", entry.m_call)) {
      EndText();
      return true;
    }
    std::string* field = ReadField(line, "result", entry.m_result)   ? &entry.m_result
                         : ReadField(line, "errors", entry.m_errors) ? &entry.m_errors
                                                                     : nullptr;
    if (field) {
      EndText();
      m_field = field;
      return true;
    }
    if (StartsWith(line, "arg ")) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos) {
        Problem("write an argument as \"arg NAME: what it is\"");
        return true;
      }
      EndText();
      // The name lies between "arg " and the first colon: "arg x: the value" gives x and "the
      // value".
      entry.m_arguments.push_back({Trim(line.substr(4, colon - 4)), Trim(line.substr(colon + 1))});
      m_field = &entry.m_arguments.back().m_text;
      return true;
    }
    return false;
  }

  bool TakeStructure(const std::string& line) {
    std::string value;
    const bool desktop = ReadField(line, "example desktop", value);
    // "example desktop:" cannot match the plain "example:" test, so the flag alone marks a desktop
    // example; the indented lines that follow become its script.
    if (desktop || ReadField(line, "example", value)) {
      EndText();
      Block block{Block::Kind::kExample, {}, {}};
      block.m_example.m_caption = value;
      block.m_example.m_desktop = desktop;
      block.m_example.m_sourceLine = m_lineNumber;
      Blocks().push_back(block);
      m_indented = Indented::kScript;
      return true;
    }
    if (ReadField(line, "picture", value)) {
      EndText();
      const size_t blank = value.find(' ');
      // The file name runs to the first space and the rest is the caption; with no space the
      // caption is empty.
      Blocks().push_back(Block{
          Block::Kind::kPicture,
          {value.substr(0, blank), blank == std::string::npos ? "" : Trim(value.substr(blank))},
          {}});
      return true;
    }
    if (StartsWith(line, "## ")) {
      EndText();
      Blocks().push_back(Block{Block::Kind::kHeading, {Trim(line.substr(3))}, {}});
      return true;
    }
    if (StartsWith(line, "- ")) {
      // Consecutive "- " lines share one list block; any other break closes it.
      if (m_text != Block::Kind::kList) {
        EndText();
        Blocks().push_back(Block{Block::Kind::kList, {}, {}});
        m_text = Block::Kind::kList;
      }
      Blocks().back().m_lines.push_back(Trim(line.substr(2)));
      return true;
    }
    return false;
  }

  // A paragraph line, or the continuation of the field or list item above it.
  void TakeText(const std::string& line) {
    // Continuing a field wins over lists and paragraphs, so a wrapped "result:" line never starts
    // a paragraph.
    if (m_field) {
      *m_field += " " + Trim(line);
      return;
    }
    if (m_text == Block::Kind::kList) {
      Blocks().back().m_lines.back() += " " + Trim(line);
      return;
    }
    if (m_text != Block::Kind::kParagraph) {
      Blocks().push_back(Block{Block::Kind::kParagraph, {}, {}});
      m_text = Block::Kind::kParagraph;
    }
    Blocks().back().m_lines.push_back(Trim(line));
  }

  void EndText() {
    // kCode stands for "no paragraph or list open"; clearing m_field ends field continuation as
    // well.
    m_text = Block::Kind::kCode;
    m_field = nullptr;
  }

  std::vector<std::string>& m_problems;
  DocPage m_page;
  int m_lineNumber = 0;
  Indented m_indented = Indented::kNone;
  int m_blankLines = 0;
  bool m_expectOutcome = false;
  Block::Kind m_text = Block::Kind::kCode;  // kParagraph or kList while one is open
  std::string* m_field = nullptr;           // the result, errors or argument text lines continue
};

void CollectExamples(const std::string& entry, const std::vector<Block>& blocks,
                     std::vector<PageExample>& examples) {
  for (const Block& block : blocks) {
    // Stores pointers into the page's blocks, which stay valid only while the page lives
    // unchanged.
    if (block.m_kind == Block::Kind::kExample) examples.push_back({entry, &block.m_example});
  }
}

}  // namespace

DocPage ParseDocPage(const std::string& id, const std::string& text,
                     std::vector<std::string>& problems) {
  PageReader reader(id, problems);
  reader.Read(text);
  // The page is returned even when problems were reported.
  return reader.Page();
}

std::vector<PageExample> ExamplesOf(const DocPage& page) {
  std::vector<PageExample> examples;
  // Page-level examples carry an empty entry name and come before those of the entries, in page
  // order.
  CollectExamples("", page.m_blocks, examples);
  for (const Entry& entry : page.m_entries) CollectExamples(entry.m_name, entry.m_blocks, examples);
  return examples;
}

}  // namespace manual
