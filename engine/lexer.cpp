// Lexer: words, numbers, strings, names and operators of one line.
#include "engine/lexer.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace {

// The word at index i is keyword number i: FindKeyword returns the index, which ReadWord stores as
// the token's m_index, so the order here follows the Keyword enumeration.
constexpr std::array<const char*, static_cast<size_t>(Keyword::kCount)> kKeywordWords = {
    "AND",      "OR",           "NOT",     "IF",     "THEN",      "ELSE", "ELSEIF", "ENDIF",
    "WHILE",    "WEND",         "DO",      "UNTIL",  "FOR",       "NEXT", "TO",     "STEP",
    "EXITLOOP", "CONTINUELOOP", "SELECT",  "CASE",   "ENDSELECT", "DIM",  "REDIM",  "LOCAL",
    "GLOBAL",   "FUNC",         "ENDFUNC", "RETURN", "EXIT",      "TAG",  "GOTO",   "BYREF"};
// Fewer words than kCount would leave the last entry null, which this check catches.
static_assert(kKeywordWords.back() != nullptr, "one word per Keyword");

int FindKeyword(const std::string& upper) {
  // Built once on the first call, with static initialization making the build happen a single
  // time, and kept for the program's life.
  static const auto* index = [] {
    auto* map = new std::unordered_map<std::string, int>();
    for (size_t i = 0; i < kKeywordWords.size(); ++i)
      (*map)[kKeywordWords[i]] = static_cast<int>(i);
    return map;
  }();
  auto it = index->find(upper);
  // Takes an upper-cased word; -1 means it is not a keyword.
  return it == index->end() ? -1 : it->second;
}

// Letters, digits and underscore, so a name after $ or @ may start with a digit, as in $1a.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct SingleChar {
  char m_char;
  TokenKind m_kind;
};
// Operators of one character that never begin a longer one; <, = and > are handled apart because
// they can pair with the next character.
constexpr SingleChar kSingleChars[] = {
    {'&', TokenKind::kConcat},       {'(', TokenKind::kLeftParen}, {')', TokenKind::kRightParen},
    {'*', TokenKind::kMultiply},     {'+', TokenKind::kPlus},      {',', TokenKind::kComma},
    {'-', TokenKind::kMinus},        {'/', TokenKind::kDivide},    {'[', TokenKind::kLeftBracket},
    {']', TokenKind::kRightBracket}, {'^', TokenKind::kPower}};

class Lexer {
 public:
  Lexer(const std::string& line, bool expand, const BuiltinTable& builtins, TokenList& tokens)
      : m_line(line), m_expand(expand), m_builtins(builtins), m_tokens(tokens) {}

  // Every exit, with or without an error, calls Finish with the line's length.
  LexResult Run() {
    m_tokens.Clear();
    while (true) {
      while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t')) ++m_pos;
      if (m_pos >= m_line.size()) break;
      // A ';' here starts a comment and the rest of the line is ignored; a ';' inside a string
      // never gets here because ReadString consumes it.
      if (m_line[m_pos] == ';') {
        m_tokens.Finish(static_cast<int>(m_line.size()));
        return m_result;
      }
      if (!ReadToken()) {
        m_tokens.Finish(static_cast<int>(m_line.size()));
        return m_result;
      }
    }
    m_tokens.Finish(static_cast<int>(m_line.size()));
    return m_result;
  }

 private:
  // Keeps the failing message and column; returning false stops Run.
  bool Fail(Message message, size_t column) {
    m_result.m_error = {message, static_cast<int>(column)};
    return false;
  }

  // Moves m_pos past the token, so callers need not advance it themselves.
  void Push(TokenKind kind, size_t column, size_t length) {
    Token token;
    token.m_kind = kind;
    token.m_column = static_cast<int>(column);
    m_tokens.Push(std::move(token));
    m_pos = column + length;
  }

  bool ReadToken() {
    char c = m_line[m_pos];
    // When ReadNumber returns false it has already moved m_pos past the scanned characters, and c
    // then reaches ReadOperator, which matches no digit or point and reports the line unparsable
    // at the new position; "1e" fails this way at column 2.
    if ((IsDigit(c) || c == '.') && ReadNumber()) return true;
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return ReadWord();
    if (c == '"' || c == '\'') return ReadString(c);
    if (c == '$' || c == '@') return ReadName(c == '$' ? TokenKind::kVariable : TokenKind::kMacro);
    return ReadOperator(c);
  }

  bool ReadOperator(char c) {
    // '\0' stands for the end of the line, so a final '<' or '=' is read as one character.
    char next = m_pos + 1 < m_line.size() ? m_line[m_pos + 1] : '\0';
    if (c == '<') {
      if (next == '=')
        Push(TokenKind::kLessEqual, m_pos, 2);
      else if (next == '>')
        Push(TokenKind::kNotEqual, m_pos, 2);
      else
        Push(TokenKind::kLess, m_pos, 1);
      return true;
    }
    if (c == '=') {
      // '==' gives kEqualCase, a separate token from '='.
      Push(next == '=' ? TokenKind::kEqualCase : TokenKind::kEqual, m_pos, next == '=' ? 2 : 1);
      return true;
    }
    if (c == '>') {
      Push(next == '=' ? TokenKind::kGreaterEqual : TokenKind::kGreater, m_pos,
           next == '=' ? 2 : 1);
      return true;
    }
    for (const auto& single : kSingleChars) {
      if (single.m_char == c) {
        Push(single.m_kind, m_pos, 1);
        return true;
      }
    }
    // Any other character, such as '!' or '#', makes the line fail to lex at its column.
    return Fail(kMessageCannotParseLine, m_pos);
  }

  bool ReadWord() {
    size_t start = m_pos;
    while (m_pos < m_line.size() && IsWordChar(m_line[m_pos])) ++m_pos;
    // Words are matched upper-cased, so if, If and IF are the same word.
    std::string upper = m_line.substr(start, m_pos - start);
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    Token token;
    token.m_column = static_cast<int>(start);
    // Keywords are tried before built-ins, so a built-in spelled like a keyword would never be
    // found.
    if ((token.m_index = FindKeyword(upper)) >= 0) {
      token.m_kind = TokenKind::kKeyword;
    } else if ((token.m_index = m_builtins.Find(upper)) >= 0) {
      token.m_kind = TokenKind::kFunction;
    } else {
      token.m_kind = TokenKind::kUserFunction;
      // User function tokens keep the upper-cased name for later lookup by the compiler.
      token.m_text = std::move(upper);
    }
    m_tokens.Push(std::move(token));
    return true;
  }

  bool ReadName(TokenKind kind) {
    size_t start = m_pos++;
    while (m_pos < m_line.size() && IsWordChar(m_line[m_pos])) ++m_pos;
    // A lone $ or @ with no word characters after it is a bad name, reported at the sign's column.
    if (m_pos == start + 1) return Fail(kMessageBadName, start);
    Token token;
    token.m_kind = kind;
    token.m_column = static_cast<int>(start);
    // m_text keeps the name as written, without its sign; m_key is the upper-cased copy, so $Count
    // and $COUNT share a key.
    token.m_text = m_line.substr(start + 1, m_pos - start - 1);
    token.m_key = token.m_text;
    for (char& ch : token.m_key)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    m_tokens.Push(std::move(token));
    return true;
  }

  bool ReadString(char quote) {
    size_t start = m_pos++;
    std::string text;
    while (true) {
      // Reaching the end without the closing quote reports the error at the opening quote.
      if (m_pos >= m_line.size()) return Fail(kMessageMissingQuote, start);
      char c = m_line[m_pos++];
      if (c != quote) {
        text += c;
      } else if (m_pos < m_line.size() && m_line[m_pos] == quote) {
        text += quote;
        ++m_pos;
      } else {
        break;
      }
    }
    // Expansion happens while lexing, so the token holds the value of that moment;
    // m_readEnvironment tells the line cache not to keep the list.
    if (m_expand && text.find('%') != std::string::npos) {
      text = ExpandEnvironmentReferences(text);
      m_result.m_readEnvironment = true;
    }
    PushLiteral(start, Variant::FromString(std::move(text)));
    return true;
  }

  void PushLiteral(size_t column, Variant value) {
    Token token;
    token.m_kind = TokenKind::kLiteral;
    token.m_column = static_cast<int>(column);
    token.m_value = std::move(value);
    m_tokens.Push(std::move(token));
  }

  bool ReadNumber() {
    size_t start = m_pos;
    // A leading 0x or 0X hands over to ReadHex.
    if (m_line[start] == '0' && start + 1 < m_line.size() &&
        (m_line[start + 1] == 'x' || m_line[start + 1] == 'X')) {
      return ReadHex(start);
    }
    // incomplete is true while the text so far cannot end a number: at the start, right after e
    // and right after its sign. E.g. "1.5e-3" passes digit, point, digit, e, -, 3 and ends
    // complete; "1.2.3" stops at the second point, so a second number .3 follows.
    bool pointAllowed = true, exponentAllowed = true, signAllowed = false, incomplete = true;
    size_t i = start;
    for (; i < m_line.size(); ++i) {
      char c = m_line[i];
      if (IsDigit(c)) {
        incomplete = false;
      } else if (c == '.' && pointAllowed) {
        pointAllowed = false;
        incomplete = false;
      } else if ((c == 'e' || c == 'E') && exponentAllowed && !incomplete) {
        pointAllowed = exponentAllowed = false;
        signAllowed = incomplete = true;
      } else if ((c == '+' || c == '-') && signAllowed) {
        signAllowed = false;
        incomplete = true;
      } else {
        break;
      }
    }
    if (incomplete) {
      m_pos = i;
      return false;
    }
    PushLiteral(start,
                Variant::FromDouble(std::strtod(m_line.substr(start, i - start).c_str(), nullptr)));
    m_pos = i;
    return true;
  }

  bool ReadHex(size_t start) {
    size_t i = start + 2;
    while (i < m_line.size() && std::isxdigit(static_cast<unsigned char>(m_line[i]))) ++i;
    int value = 0;
    // HexToInt decides on the digits after 0x; on false the token falls through like an incomplete
    // number.
    if (!HexToInt(m_line.substr(start + 2, i - start - 2), value)) {
      m_pos = i;
      return false;
    }
    PushLiteral(start, Variant::FromInt(value));
    m_pos = i;
    return true;
  }

  // References: the line, table and list must outlive the Lexer, which Tokenize holds to by using
  // a temporary.
  const std::string& m_line;
  bool m_expand;
  const BuiltinTable& m_builtins;
  TokenList& m_tokens;
  // Index of the next unread character in m_line.
  size_t m_pos = 0;
  LexResult m_result;
};

}  // namespace

LexResult Tokenize(const std::string& line, bool expandEnvStrings, const BuiltinTable& builtins,
                   TokenList& tokens) {
  return Lexer(line, expandEnvStrings, builtins, tokens).Run();
}

// E.g. "a%%b" gives "a%b"; "%HOME%/x" gives HOME's value followed by "/x"; an unset variable adds
// nothing.
std::string ExpandEnvironmentReferences(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out += text[i++];
      continue;
    }
    // %% is tested first, so it never starts a name.
    if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // Without a closing %, everything to the end of the text is taken as the name and the scan
    // stops there.
    size_t close = text.find('%', i + 1);
    std::string name =
        text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
    // An empty name, as from a text ending in a lone %, adds nothing.
    if (!name.empty()) {
      if (const char* value = std::getenv(name.c_str())) out += value;
    }
    i = close == std::string::npos ? text.size() : close + 1;
  }
  return out;
}
