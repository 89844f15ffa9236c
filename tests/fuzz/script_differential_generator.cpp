// Writes the seed corpus of script_differential_fuzz: random scripts from a grammar of the script
// language, each followed by its run recorded on this build's engine. The same seed writes the
// same scripts. Regenerate it (after a deliberate change of behaviour, and only then) with
//   cmake --build build/fuzz --target script_differential_generator
//   build/fuzz/bin/script_differential_generator tests/fuzz/corpus/script_differential_fuzz
// which replaces the entries it wrote before ("gen-*") and keeps any other file there.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "differential_entry.h"
#include "recorded_run.h"

namespace {

// Number of entries written when no COUNT argument is given; main keeps drawing scripts until this
// many have been saved, however many are rejected on the way.
constexpr int kDefaultCount = 300;
// Seed used when no SEED argument is given; the same seed draws the same sequence, so the same
// scripts, on every build.
constexpr uint32_t kDefaultSeed = 35;
// Each written entry's file name starts with this, as in "gen-000"; RemoveOldEntries deletes only
// files that start with it, so hand-made seeds in the folder stay.
constexpr char kEntryPrefix[] = "gen-";
// A seed must run in milliseconds and keep the corpus small: a larger entry is drawn again.
constexpr size_t kMaxEntryBytes = 2560;

// Draws from mt19937's raw output, whose sequence the standard fixes (the distributions' is not).
class Dice {
 public:
  // One engine per run of the program, shared by every ScriptGenerator in turn, so each script
  // continues the sequence where the previous one stopped.
  explicit Dice(uint32_t seed) : m_engine(seed) {}
  // Reduces a raw 32-bit output modulo n, e.g. an output of 1000003 with n = 10 gives 3; n must be
  // above zero or the modulo divides by zero.
  int Below(int n) { return static_cast<int>(m_engine() % static_cast<uint32_t>(n)); }
  // Both ends included: Between(2, 6) is 2 + Below(5), one of 2 to 6.
  int Between(int low, int high) { return low + Below(high - low + 1); }
  // Below(100) is 0 to 99, so Chance(30) is true for 30 of the 100 values.
  bool Chance(int percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    // The vector must not be empty, since Below(0) divides by zero; the result refers into
    // `items`.
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  // Advanced only through Below, so the order of calls alone fixes every script.
  std::mt19937 m_engine;
};

// An array the script declared, with one size per dimension; subscripts are drawn below these
// sizes, which stay valid because a ReDim only enlarges.
struct ArrayName {
  std::string m_name;
  std::vector<int> m_sizes;  // as made: a ReDim may only make it larger
};

// A function's signature, drawn before any body is written so that calls to it can be written
// anywhere.
struct FunctionShape {
  std::string m_name;
  std::vector<std::string> m_params;
  // Parallel to m_params; its first entry is always false, so a recursive function's count is
  // passed by value.
  std::vector<bool> m_byRef;
  bool m_recursive = false;  // its first parameter counts down to 0
};

// A loop variable and the whole values it takes, for subscripts it can safely be.
struct Counter {
  // A For counter with whole steps only; a Step 0.5 counter is never listed here.
  std::string m_name;
  // The largest value the counter takes; Subscript uses the counter only for arrays whose size is
  // above it.
  int m_high;
};

// What the statements being written may read and call.
struct Scope {
  // Names expressions may read, and names assignments may target; a recursive function's $p0 is
  // readable but never writable.
  std::vector<std::string> m_readable;
  std::vector<std::string> m_writable;
  std::vector<ArrayName> m_arrays;
  // Whole-step For counters of the loops around the statement being written, pushed and popped
  // with each loop.
  std::vector<Counter> m_counters;
  int m_callableFunctions = 0;  // functions 0 .. n-1 of the script
  // Inside a function body Assigned treats every value as repeated, since the function may be
  // called many times.
  bool m_inFunction = false;
  // Number of loops around the statement; LoopExitText draws ExitLoop levels from 1 to this.
  int m_loopDepth = 0;
  // Number of blocks around the statement; Statement stops opening blocks at 3, and declarations
  // and counters made at a depth above 0 are dropped from the scope after the block.
  int m_blockDepth = 0;
};

// Literals in both quote styles, some with doubled quote characters inside, and several that read
// like numbers so conversions between text and number are exercised.
const std::vector<std::string> kTexts = {
    "\"abc\"",   "\"Hello World\"", "\"\"",       "\" 12 \"", "\"3.5\"", "\"0x1F\"",
    "\"a,b,c\"", "'it''s'",         "\"x\"\"y\"", "\"-7\"",   "\"1e3\"", "'MiXeD case'"};
const std::vector<std::string> kNumbers = {"0",   "1",   "2",     "3",          "7",   "10",
                                           "100", "0.5", "2.25",  "1e3",        ".5",  "0x10",
                                           "255", "-1",  "65536", "2147483647", "1.75"};
const std::vector<std::string> kMacros = {"@CRLF", "@TAB", "@LF", "@CR", "@ERROR", "@SW_MAXIMIZE"};
// "&" is listed twice, so it is drawn 2 times in 16 rather than 1.
const std::vector<std::string> kBinary = {"+",  "-",  "*", "/", "^",  "&",  "&",   "=",
                                          "==", "<>", "<", ">", "<=", ">=", "AND", "OR"};
// Pure built-ins. S and N are any expression (a text or a number is meant, either converts), I a
// small whole number, A mostly an array, V a variable's name as text, mostly of one that exists.
const std::vector<std::string> kCalls = {"StringLen(S)",
                                         "StringMid(S, I, I)",
                                         "StringLeft(S, I)",
                                         "StringRight(S, I)",
                                         "StringUpper(S)",
                                         "StringLower(S)",
                                         "StringTrimLeft(S, I)",
                                         "StringTrimRight(S, I)",
                                         "StringInStr(S, S)",
                                         "StringReplace(S, S, S)",
                                         "StringIsDigit(S)",
                                         "StringIsAlpha(S)",
                                         "StringStripWS(S, I)",
                                         "StringAddCR(S)",
                                         "Abs(N)",
                                         "Int(N)",
                                         "Round(N, I)",
                                         "Round(N)",
                                         "Number(S)",
                                         "String(N)",
                                         "Mod(N, I)",
                                         "Sqrt(Abs(N))",
                                         "BitAnd(N, N)",
                                         "BitOr(N, N, N)",
                                         "BitXor(N, N)",
                                         "BitNot(N)",
                                         "BitShift(N, I)",
                                         "Hex(N, I)",
                                         "Dec(S)",
                                         "Chr(65 + I)",
                                         "Asc(S)",
                                         "IsArray(A)",
                                         "IsArray(N)",
                                         "IsInt(N)",
                                         "IsFloat(N)",
                                         "IsString(S)",
                                         "IsNumber(S)",
                                         "UBound(A)",
                                         "UBound(A, I)",
                                         "Eval(V)",
                                         "IsDeclared(V)",
                                         "UBound(StringSplit(S, \",\"))",
                                         "StringFormat(\"%05.1f|%s|%x\", N, S, N)"};

// The cast to unsigned char keeps toupper defined for bytes above 0x7F.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class ScriptGenerator {
 public:
  explicit ScriptGenerator(Dice& dice) : m_dice(dice) {}

  // Writes the header, then functions either before (20%) or after the top-level statements, then
  // maybe a fault; the fault comes last so its position is drawn over the finished lines.
  std::string Script() {
    m_lines.clear();
    Scope scope;
    WriteHeader(scope);
    // Functions read only what the header set: they may be called before anything else is.
    const Scope header = scope;
    // Drawn before any statement so UserCall can name every function, even ones written later.
    m_functions = FunctionShapes();
    const bool functionsFirst = m_dice.Chance(20);
    if (functionsFirst) WriteFunctions(header);
    // Top-level statements may call every function, whether its text comes before or after them;
    // each body got its own smaller count inside WriteFunctions.
    scope.m_callableFunctions = static_cast<int>(m_functions.size());
    // 4 to 12 top-level statements, each of which may open a block of more.
    const int statements = m_dice.Between(4, 12);
    for (int i = 0; i < statements; ++i) Statement(scope, 0);
    if (!functionsFirst) WriteFunctions(header);
    // 30% of scripts get one planted mistake, so the corpus also records where messages are
    // reported.
    if (m_dice.Chance(30)) PlantFault(scope);
    std::string text;
    // Every line, the last included, ends with a line feed.
    for (const std::string& line : m_lines) text += line + "\n";
    return text;
  }

 private:
  // Two spaces per depth, e.g. depth 2 gives four; 5% of lines also start with a tab so tab
  // indentation is read too.
  void Line(const std::string& text, int depth) {
    std::string indent(static_cast<size_t>(depth) * 2, ' ');
    if (m_dice.Chance(5)) indent = "\t" + indent;
    m_lines.push_back(indent + text);
  }

  // Keywords are read without regard to case; a few are written in other cases.
  std::string Keyword(const std::string& word) {
    // Form 0 gives upper case, form 1 lower case, forms 2 to 9 the word as given: 80% unchanged.
    const int form = m_dice.Below(10);
    if (form == 0) return Upper(word);
    if (form == 1) {
      std::string lower = word;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lower;
    }
    return word;
  }

  // So are variable names.
  std::string Spelled(const std::string& name) { return m_dice.Chance(10) ? Upper(name) : name; }

  // Five scalars come first: names whose second character is 's' or later ($s, $t) get a text, the
  // others a number, e.g. '$a'[1] is 'a', so $a gets a number.
  void WriteHeader(Scope& scope) {
    const std::vector<std::string> names = {"$a", "$b", "$c", "$s", "$t"};
    for (const std::string& name : names) {
      const std::string value = name[1] >= 's' ? m_dice.Pick(kTexts) : m_dice.Pick(kNumbers);
      Line(name + " = " + value, 0);
      scope.m_readable.push_back(name);
      scope.m_writable.push_back(name);
    }
    // One or two arrays $arr0, $arr1, each 2 to 6 long, 30% with a second dimension of 2 or 3,
    // e.g. sizes {4, 2} write "$arr0[4][2]".
    const int arrays = m_dice.Between(1, 2);
    for (int i = 0; i < arrays; ++i) {
      ArrayName array{"$arr" + std::to_string(i), {m_dice.Between(2, 6)}};
      if (m_dice.Chance(30)) array.m_sizes.push_back(m_dice.Between(2, 3));
      std::string dims;
      for (int size : array.m_sizes) dims += "[" + std::to_string(size) + "]";
      Line(Keyword(m_dice.Chance(70) ? "Dim" : "Global") + " " + array.m_name + dims, 0);
      scope.m_arrays.push_back(array);
    }
    // A comment line now and then, so the run also passes over lines that hold only a comment.
    if (m_dice.Chance(20)) Line("; the values every statement below starts from", 0);
  }

  // Up to three functions f0, f1, f2; a recursive one gets at least one parameter, $p0, its count.
  std::vector<FunctionShape> FunctionShapes() {
    std::vector<FunctionShape> shapes;
    const int count = m_dice.Between(0, 3);
    for (int i = 0; i < count; ++i) {
      FunctionShape shape;
      shape.m_name = "f" + std::to_string(i);
      shape.m_recursive = m_dice.Chance(30);
      const int params = m_dice.Between(shape.m_recursive ? 1 : 0, 3);
      for (int p = 0; p < params; ++p) {
        shape.m_params.push_back("$p" + std::to_string(p));
        // p > 0 keeps $p0 by value; any later parameter is ByRef 35% of the time.
        shape.m_byRef.push_back(p > 0 && m_dice.Chance(35));
      }
      shapes.push_back(shape);
    }
    return shapes;
  }

  // Each body starts from a copy of the header scope, so it never reads top-level declarations or
  // counters that may not exist when it is called.
  void WriteFunctions(const Scope& header) {
    for (size_t i = 0; i < m_functions.size(); ++i) {
      const FunctionShape& shape = m_functions[i];
      std::string params;
      for (size_t p = 0; p < shape.m_params.size(); ++p) {
        params += (p ? ", " : "") + std::string(shape.m_byRef[p] ? Keyword("ByRef") + " " : "") +
                  shape.m_params[p];
      }
      Line(Keyword("Func") + " " + shape.m_name + "(" + params + ")", 0);
      Scope scope = header;
      scope.m_inFunction = true;
      // Example: f2 may call f0 and f1, f0 none, so calls between functions never form a cycle;
      // only a function's own recursion repeats it.
      scope.m_callableFunctions = static_cast<int>(i);  // no unbounded mutual recursion
      for (const std::string& param : shape.m_params) {
        scope.m_readable.push_back(param);
        // The count a recursion ends on is never written.
        if (!shape.m_recursive || param != "$p0") scope.m_writable.push_back(param);
      }
      // The first line of a recursive body returns once $p0 reaches 0, and the self-call below
      // passes $p0 - 1, so each recursion ends.
      if (shape.m_recursive) {
        Line(Keyword("If") + " $p0 <= 0 " + Keyword("Then") + " " + Keyword("Return") + " " +
                 Expression(scope, 1),
             1);
      }
      if (m_dice.Chance(50)) {
        Line(Keyword("Local") + " $l0 = " + Expression(scope, 2), 1);
        scope.m_readable.push_back("$l0");
        scope.m_writable.push_back("$l0");
      }
      // A local array of three, added to the scope so element subscripts into it stay below 3.
      if (m_dice.Chance(25)) {
        Line(Keyword("Local") + " $la[3]", 1);
        scope.m_arrays.push_back({"$la", {3}});
      }
      const int statements = m_dice.Between(1, 4);
      for (int s = 0; s < statements; ++s) Statement(scope, 1);
      if (m_dice.Chance(20)) Line("SetError(" + std::to_string(m_dice.Between(1, 3)) + ")", 1);
      // A recursive function concatenates its own value with that of the call one lower.
      std::string result = Expression(scope, 2);
      if (shape.m_recursive) {
        result =
            "(" + result + ") & " + shape.m_name + "(" + RecursiveArguments(shape, scope) + ")";
      }
      // 15% of functions end without a Return, so the value a function gives without one is
      // recorded too.
      if (m_dice.Chance(85)) Line(Keyword("Return") + " " + result, 1);
      Line(Keyword("EndFunc"), 0);
    }
  }

  // A ByRef parameter is passed on as itself, so the argument is a variable as ByRef needs; other
  // parameters get a new expression of depth 1.
  std::string RecursiveArguments(const FunctionShape& shape, Scope& scope) {
    std::string arguments = "$p0 - 1";
    for (size_t p = 1; p < shape.m_params.size(); ++p) {
      arguments += ", " + (shape.m_byRef[p] ? shape.m_params[p] : Expression(scope, 1));
    }
    return arguments;
  }

  // A call of one of the script's functions that the scope may call, "" when there is none.
  std::string UserCall(Scope& scope) {
    // Callers fall back to another line or atom when this is empty.
    if (scope.m_callableFunctions == 0) return "";
    const FunctionShape& shape =
        m_functions[static_cast<size_t>(m_dice.Below(scope.m_callableFunctions))];
    std::string arguments;
    for (size_t p = 0; p < shape.m_params.size(); ++p) {
      std::string argument;
      // A count of 0 to 5 bounds the recursion: with 5, the calls take $p0 = 5, 4, 3, 2, 1, 0, six
      // in all.
      if (p == 0 && shape.m_recursive) {
        argument = std::to_string(m_dice.Between(0, 5));
      } else if (shape.m_byRef[p]) {
        argument = Reference(scope);
      } else {
        argument = Expression(scope, 1);
      }
      arguments += (p ? ", " : "") + argument;
    }
    return shape.m_name + "(" + arguments + ")";
  }

  // A variable or an element a ByRef parameter can be handed.
  std::string Reference(Scope& scope) {
    // An element 30% of the time when arrays exist, otherwise a writable name, never a literal.
    if (!scope.m_arrays.empty() && m_dice.Chance(30)) return Element(scope);
    return Spelled(m_dice.Pick(scope.m_writable));
  }

  // A counter is offered only if its high bound is below the size, e.g. for size 4 a counter
  // ending at 3 but not one ending at 4; counters never start below 0, so every value they take is
  // in range.
  std::string Subscript(const Scope& scope, int size) {
    std::vector<std::string> counters;
    for (const Counter& counter : scope.m_counters) {
      if (counter.m_high < size) counters.push_back(counter.m_name);
    }
    if (!counters.empty() && m_dice.Chance(50)) return m_dice.Pick(counters);
    return std::to_string(m_dice.Below(size));
  }

  // One subscript per dimension the array was made with.
  std::string Element(const Scope& scope) {
    const ArrayName& array = m_dice.Pick(scope.m_arrays);
    std::string text = Spelled(array.m_name);
    for (int size : array.m_sizes) text += "[" + Subscript(scope, size) + "]";
    return text;
  }

  // Of ten values: 0–1 a number, 2 a text, 3 a macro, 4 an array element when there is an array,
  // 5–9 (and 4 otherwise) a readable variable.
  std::string Atom(Scope& scope) {
    switch (m_dice.Below(10)) {
      case 0:
      case 1:
        return m_dice.Pick(kNumbers);
      case 2:
        return m_dice.Pick(kTexts);
      case 3:
        return m_dice.Pick(kMacros);
      case 4:
        if (!scope.m_arrays.empty()) return Element(scope);
        [[fallthrough]];
      default:
        return Spelled(m_dice.Pick(scope.m_readable));
    }
  }

  // Depth bounds nesting: at 0 an atom, otherwise 4 in 12 a binary operation of two shallower
  // expressions, 1 a parenthesis, 1 a negated atom, 2 a built-in, 1 a user call and 3 an atom.
  std::string Expression(Scope& scope, int depth) {
    if (depth <= 0) return Atom(scope);
    switch (m_dice.Below(12)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        std::string op = m_dice.Pick(kBinary);
        if (op == "AND" || op == "OR") op = Keyword(op);
        return Expression(scope, depth - 1) + " " + op + " " + Expression(scope, depth - 1);
      }
      case 4:
        return "(" + Expression(scope, depth - 1) + ")";
      case 5:
        return m_dice.Chance(50) ? "-" + Atom(scope) : Keyword("NOT") + " " + Atom(scope);
      case 6:
      case 7:
        return BuiltinCall(scope, depth - 1);
      case 8: {
        const std::string call = UserCall(scope);
        if (!call.empty()) return call;
        return Atom(scope);
      }
      default:
        return Atom(scope);
    }
  }

  // A capital S, N, I, A or V is a placeholder only between '(' or a space and ',' or ')', so
  // letters inside names are copied; at i = 0 the next character fails that test for every listed
  // form, so form[i - 1] is not read. Example: "Mod(N, I)" gets an expression for N and a number
  // for I.
  std::string BuiltinCall(Scope& scope, int depth) {
    const std::string& form = m_dice.Pick(kCalls);
    std::string call;
    for (size_t i = 0; i < form.size(); ++i) {
      const char c = form[i];
      const bool placeholder = (c == 'S' || c == 'N' || c == 'I' || c == 'A' || c == 'V') &&
                               i + 1 < form.size() && (form[i + 1] == ',' || form[i + 1] == ')') &&
                               (form[i - 1] == '(' || form[i - 1] == ' ');
      if (!placeholder) {
        call += c;
      } else if (c == 'I') {
        // -1 to 6, so the edge values -1 and 0 reach the built-ins.
        call += std::to_string(m_dice.Between(-1, 6));
      } else if (c == 'A') {
        // 20% of the time, or whenever there is no array, a scalar is passed where an array is
        // meant.
        call += scope.m_arrays.empty() || m_dice.Chance(20)
                    ? Spelled(m_dice.Pick(scope.m_readable))
                    : Spelled(m_dice.Pick(scope.m_arrays).m_name);
      } else if (c == 'V') {
        // The name without its '$' as text, e.g. "$s" gives "s"; 20% of the time "nothing", which
        // no statement declares.
        const std::string name = m_dice.Chance(80) ? m_dice.Pick(scope.m_readable) : "$nothing";
        call += "\"" + name.substr(1) + "\"";
      } else {
        call += Expression(scope, depth);
      }
    }
    return call;
  }

  // The value of an assignment. Texts that feed on themselves double at each pass of a loop or
  // call, so there a value that can grow is cut to a short text.
  std::string Assigned(Scope& scope, int depth) {
    // Counts '$' signs as reads: "$s & $t" at top level has two reads and may grow, so it gets
    // cut, while "$s & \"x\"" at top level has one and is kept.
    const std::string value = Expression(scope, depth);
    const bool repeated = scope.m_loopDepth > 0 || scope.m_inFunction;
    int reads = 0;
    for (char c : value) reads += c == '$';
    bool grows = false;
    for (const char* growing : {"&", "StringReplace", "StringAddCR", "StringFormat"})
      grows = grows || value.find(growing) != std::string::npos;
    // The cut keeps at most 40 characters, so repeated doubling stays small.
    if (grows && (repeated || reads > 1)) return "StringLeft(" + value + ", 40)";
    return value;
  }

  std::string Condition(Scope& scope) { return Expression(scope, m_dice.Between(1, 3)); }

  // Picks a statement kind by weight: all weights sum to 17, and 10 once blocks may no longer
  // open. With every kind open, a roll of 4 passes Assignment (4 - 3 = 1) and ElementAssignment (1
  // - 1 = 0) and lands on Output (0 - 2 < 0).
  void Statement(Scope& scope, int depth) {
    using Writer = void (ScriptGenerator::*)(Scope&, int);
    struct Kind {
      Writer m_write;
      int m_weight;
      bool m_opensBlock;
    };
    static const Kind kKinds[] = {
        {&ScriptGenerator::Assignment, 3, false},  {&ScriptGenerator::ElementAssignment, 1, false},
        {&ScriptGenerator::Output, 2, false},      {&ScriptGenerator::SmallStatement, 1, false},
        {&ScriptGenerator::OneLineIf, 1, false},   {&ScriptGenerator::LoopExit, 1, false},
        {&ScriptGenerator::Declaration, 1, false}, {&ScriptGenerator::IfBlock, 2, true},
        {&ScriptGenerator::SelectBlock, 1, true},  {&ScriptGenerator::ForLoop, 2, true},
        {&ScriptGenerator::WhileLoop, 1, true},    {&ScriptGenerator::DoLoop, 1, true}};
    // Blocks nest three deep at most, which keeps every script short.
    const bool canNest = scope.m_blockDepth < 3;
    int total = 0;
    // The total counts only the kinds the loop below may choose, so every roll lands on one.
    for (const Kind& kind : kKinds) total += canNest || !kind.m_opensBlock ? kind.m_weight : 0;
    int roll = m_dice.Below(total);
    for (const Kind& kind : kKinds) {
      if (!canNest && kind.m_opensBlock) continue;
      roll -= kind.m_weight;
      if (roll < 0) return (this->*kind.m_write)(scope, depth);
    }
  }

  void Assignment(Scope& scope, int depth) {
    Line(Spelled(m_dice.Pick(scope.m_writable)) + " = " + Assigned(scope, 3), depth);
  }

  void ElementAssignment(Scope& scope, int depth) {
    if (scope.m_arrays.empty()) return Assignment(scope, depth);
    Line(Element(scope) + " = " + Assigned(scope, 2), depth);
  }

  void Output(Scope& scope, int depth) {
    // A message box is the script's output and is written into the run's record.
    Line("MsgBox(0, \"out\", " + Expression(scope, 3) + ")", depth);
  }

  void OneLineIf(Scope& scope, int depth) {
    Line(Keyword("If") + " " + Condition(scope) + " " + Keyword("Then") + " " +
             SimpleStatement(scope),
         depth);
  }

  // One line of a kind a one-line If may run.
  std::string SimpleStatement(Scope& scope) {
    // Inside a loop 30% a loop exit; otherwise 30% a message box, else an assignment.
    if (scope.m_loopDepth > 0 && m_dice.Chance(30)) return LoopExitText(scope);
    if (m_dice.Chance(30)) return "MsgBox(0, \"if\", " + Expression(scope, 2) + ")";
    return Spelled(m_dice.Pick(scope.m_writable)) + " = " + Assigned(scope, 2);
  }

  void SmallStatement(Scope& scope, int depth) {
    // Drawn before the switch even when unused, so the dice advance the same way whichever case
    // comes; moving it would change every script a seed writes.
    const std::string call = UserCall(scope);
    // 0 a user call (SetError when there is none), 1 SetError 0–4, 2 a tooltip, 3 a ReDim, 4 and a
    // ReDim with no array the @ERROR line below.
    switch (m_dice.Below(5)) {
      case 0:
        if (!call.empty()) return Line(call, depth);
        [[fallthrough]];
      case 1:
        return Line("SetError(" + std::to_string(m_dice.Between(0, 4)) + ")", depth);
      case 2:
        return Line("ToolTip(" + Expression(scope, 2) + ")", depth);
      case 3: {
        if (scope.m_arrays.empty()) break;
        // Never below the size it was made with, which is all the subscripts rely on.
        const ArrayName& array = m_dice.Pick(scope.m_arrays);
        std::string dims;
        // Each size grows by 0 to 2, e.g. 4 becomes 4, 5 or 6; the recorded size stays as made, so
        // subscripts stay below it.
        for (int size : array.m_sizes) dims += "[" + std::to_string(size + m_dice.Below(3)) + "]";
        return Line(Keyword("ReDim") + " " + array.m_name + dims, depth);
      }
      default:
        break;
    }
    // $e is written here but never added to the scope, so no statement reads it.
    Line("$e = @ERROR & \"/\" & " + Expression(scope, 1), depth);
  }

  // Half ContinueLoop; ExitLoop carries a level only inside two or more loops, e.g. at loop depth
  // 2 "ExitLoop 1" or "ExitLoop 2", never more than the loops there are.
  std::string LoopExitText(const Scope& scope) {
    if (m_dice.Chance(50)) return Keyword("ContinueLoop");
    std::string text = Keyword("ExitLoop");
    if (scope.m_loopDepth > 1 && m_dice.Chance(40))
      text += " " + std::to_string(m_dice.Between(1, scope.m_loopDepth));
    return text;
  }

  void LoopExit(Scope& scope, int depth) {
    // Outside a loop an assignment is written instead, so a stray loop exit comes only from
    // PlantFault.
    if (scope.m_loopDepth == 0) return Assignment(scope, depth);
    Line(Keyword("If") + " " + Condition(scope) + " " + Keyword("Then") + " " + LoopExitText(scope),
         depth);
  }

  // Raises the block depth for the statements inside, which caps nesting and tells Declaration and
  // LoopBody they are in a block that may not run.
  void Body(Scope& scope, int depth) {
    ++scope.m_blockDepth;
    const int statements = m_dice.Between(1, 3);
    for (int i = 0; i < statements; ++i) Statement(scope, depth);
    --scope.m_blockDepth;
  }

  // 0 to 2 ElseIf branches and an Else half the time, each with its own 1 to 3 statements.
  void IfBlock(Scope& scope, int depth) {
    Line(Keyword("If") + " " + Condition(scope) + " " + Keyword("Then"), depth);
    Body(scope, depth + 1);
    const int elseIfs = m_dice.Between(0, 2);
    for (int i = 0; i < elseIfs; ++i) {
      Line(Keyword("ElseIf") + " " + Condition(scope) + " " + Keyword("Then"), depth);
      Body(scope, depth + 1);
    }
    if (m_dice.Chance(50)) {
      Line(Keyword("Else"), depth);
      Body(scope, depth + 1);
    }
    Line(Keyword("EndIf"), depth);
  }

  // Case lines sit one level in and their bodies two; an Else case is added half the time.
  void SelectBlock(Scope& scope, int depth) {
    Line(Keyword("Select"), depth);
    const int cases = m_dice.Between(1, 3);
    for (int i = 0; i < cases; ++i) {
      Line(Keyword("Case") + " " + Condition(scope), depth + 1);
      Body(scope, depth + 2);
    }
    if (m_dice.Chance(50)) {
      Line(Keyword("Case") + " " + Keyword("Else"), depth + 1);
      Body(scope, depth + 2);
    }
    Line(Keyword("EndSelect"), depth);
  }

  // Loop counters are named apart from the variables statements write, so every loop ends.
  std::string NewCounter(const std::string& stem) {
    // One count for all loop kinds within a script, e.g. a For then a While give $i0 and $w1; a
    // new generator starts again at 0.
    return "$" + stem + std::to_string(m_counterCount++);
  }

  // A counter set before its loop is still there after it, unless the loop sat in a block that
  // may not have run.
  void LoopBody(Scope& scope, const std::string& counter, int depth) {
    // The counter is readable in the body; after it, it stays readable only at block depth 0,
    // where the lines setting it always ran.
    scope.m_readable.push_back(counter);
    ++scope.m_loopDepth;
    Body(scope, depth);
    --scope.m_loopDepth;
    if (scope.m_blockDepth > 0) scope.m_readable.pop_back();
  }

  // low is 0 to 3 and high low - 1 to low + 4, so a loop may run zero times, e.g. From 2 To 1. Of
  // four cases, one counts down from high with Step -1, one steps by 0.5 and is not whole, two
  // count up by 1.
  void ForLoop(Scope& scope, int depth) {
    const std::string counter = NewCounter("i");
    const int low = m_dice.Between(0, 3);
    const int high = low + m_dice.Between(-1, 4);
    std::string head = Keyword("For") + " " + counter + " = ";
    bool whole = true;
    switch (m_dice.Below(4)) {
      case 0:
        head += std::to_string(high) + " " + Keyword("To") + " " + std::to_string(low) + " " +
                Keyword("Step") + " -1";
        break;
      case 1:
        head += std::to_string(low) + " " + Keyword("To") + " " + std::to_string(high) + " " +
                Keyword("Step") + " 0.5";
        whole = false;
        break;
      default:
        head += std::to_string(low) + " " + Keyword("To") + " " + std::to_string(high);
        break;
    }
    Line(head, depth);
    scope.m_readable.push_back(counter);  // only inside: a loop that never runs may not set it
    // A whole counter with its high bound may serve as a subscript inside its loop.
    if (whole) scope.m_counters.push_back({counter, high});
    ++scope.m_loopDepth;
    Body(scope, depth + 1);
    --scope.m_loopDepth;
    if (whole) scope.m_counters.pop_back();
    scope.m_readable.pop_back();
    Line(Keyword("Next"), depth);
  }

  // The counter starts at 0 and rises first in the body, so "While $w < 3" runs the body three
  // times and a bound of 0 never runs it.
  void WhileLoop(Scope& scope, int depth) {
    const std::string counter = NewCounter("w");
    Line(counter + " = 0", depth);
    Line(Keyword("While") + " " + counter + " < " + std::to_string(m_dice.Between(0, 4)), depth);
    Line(counter + " = " + counter + " + 1", depth + 1);
    LoopBody(scope, counter, depth + 1);
    Line(Keyword("Wend"), depth);
  }

  // The body runs at least once and at most the bound, 1 to 4, e.g. Until $d >= 3 ends after three
  // passes; an added OR condition can only end it sooner.
  void DoLoop(Scope& scope, int depth) {
    const std::string counter = NewCounter("d");
    Line(counter + " = 0", depth);
    Line(Keyword("Do"), depth);
    Line(counter + " = " + counter + " + 1", depth + 1);
    LoopBody(scope, counter, depth + 1);
    std::string until = counter + " >= " + std::to_string(m_dice.Between(1, 4));
    if (m_dice.Chance(30)) until += " " + Keyword("OR") + " " + Condition(scope);
    Line(Keyword("Until") + " " + until, depth);
  }

  void Declaration(Scope& scope, int depth) {
    // $v0, $v1, … numbered per script, never reused, so a declaration never clashes with one made
    // earlier.
    const std::string name = "$v" + std::to_string(m_declaredCount++);
    const std::string keyword = m_dice.Pick(std::vector<std::string>{"Dim", "Local", "Global"});
    Line(Keyword(keyword) + " " + name + " = " + Assigned(scope, 2), depth);
    // Read only at the level it was made on: a block may not have run.
    if (scope.m_blockDepth == 0) {
      scope.m_readable.push_back(name);
      scope.m_writable.push_back(name);
    }
  }

  // Replaces or adds one line with a mistake: the run must report it where it is.
  void PlantFault(Scope& scope) {
    // Index 5 up to the line count, where inserting appends; the header always has at least six
    // lines, so 5 is a valid position.
    const size_t at = static_cast<size_t>(m_dice.Between(5, static_cast<int>(m_lines.size())));
    std::string fault;
    // Of eleven values, 0 to 6 choose a specific mistake and 7 to 10, four in eleven, a stray
    // token.
    switch (m_dice.Below(11)) {
      case 0:
        fault = "$x = " + Expression(scope, 1) + " + $undeclared";
        break;
      case 1:
        // 99 is above any size an array here can have, even after ReDim.
        fault = "$x = " + (scope.m_arrays.empty() ? "$a" : scope.m_arrays[0].m_name) + "[99]";
        break;
      case 2:
        // $a is a scalar in every script, so subscripting it is the mistake.
        fault = "$x = $a[0]";
        break;
      case 3:
        // Each calls a built-in with a wrong number of arguments.
        fault = m_dice.Pick(std::vector<std::string>{"StringLen()", "Abs(1, 2)",
                                                     "StringMid(\"abc\", 1)", "BitAnd(1)"});
        break;
      case 4:
        if (!m_functions.empty()) {
          // Four or more arguments, above the three parameters any function has.
          fault = "$x = " + m_functions[0].m_name + "(" + Expression(scope, 1) + ", 1, 2, 3)";
          break;
        }
        [[fallthrough]];
      case 5:
        fault = "$x = nosuch(" + Expression(scope, 1) + ")";
        break;
      case 6:
        // Block words with nothing to close or open, and a loop exit outside a loop.
        fault = m_dice.Pick(std::vector<std::string>{"ExitLoop", "Next", "Wend", "EndIf",
                                                     "If 1 Then", "Until 1", "Case 1"});
        break;
      default:
        fault = SyntaxError(scope);
        break;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), fault);
  }

  // A good assignment with a stray token between two of its own: the column moves with it.
  std::string SyntaxError(Scope& scope) {
    // Collects spaces outside quotes; "$x = " always gives at least two, so a gap always exists.
    // Example: "$x = 1 + 2" with the gap before '+' and stray ")" gives "$x = 1 ) + 2".
    const std::string line = "$x = " + Expression(scope, 3);
    std::vector<size_t> gaps;
    bool quoted = false;
    char quote = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      if (quoted) {
        if (line[i] == quote) quoted = false;
      } else if (line[i] == '"' || line[i] == '\'') {
        quoted = true;
        quote = line[i];
      } else if (line[i] == ' ') {
        gaps.push_back(i);
      }
    }
    const size_t gap = gaps[static_cast<size_t>(m_dice.Below(static_cast<int>(gaps.size())))];
    const std::string stray =
        m_dice.Pick(std::vector<std::string>{")", "(", "*", "]", ",", "1", "$", "=", "Then"});
    return line.substr(0, gap) + " " + stray + line.substr(gap);
  }

  // Shared with main and with every later generator, so this generator's draws shift all scripts
  // after it.
  Dice& m_dice;
  // The script being written; PlantFault inserts into it after everything else is written.
  std::vector<std::string> m_lines;
  std::vector<FunctionShape> m_functions;
  int m_counterCount = 0;
  int m_declaredCount = 0;
};

// Removes what an earlier generation wrote, so that fewer entries leave none behind.
void RemoveOldEntries(const std::filesystem::path& folder) {
  // A file is removed only when its name starts with the prefix (rfind at position 0).
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    if (file.path().filename().string().rfind(kEntryPrefix, 0) == 0)
      std::filesystem::remove(file.path());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Takes a folder and optional count and seed; any other argument count prints usage and exits
  // with 2.
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: script_differential_generator FOLDER [COUNT [SEED]]\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  // atoi gives 0 for text that is not a number, and then no entry is written.
  const int count = argc > 2 ? std::atoi(argv[2]) : kDefaultCount;
  const uint32_t seed =
      argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : kDefaultSeed;
  std::filesystem::create_directories(folder);
  RemoveOldEntries(folder);
  Dice dice(seed);
  int errors = 0;
  // `written` rises only when an entry is saved; scripts rejected for naming a harmful built-in,
  // running over budget or being too large still used dice.
  for (int written = 0; written < count;) {
    ScriptGenerator generator(dice);
    const std::string script = generator.Script();
    if (fuzz::NamesHarmfulBuiltin(script)) continue;
    // Recorded with the counted budget, so a script that would exceed it is dropped rather than
    // saved.
    const fuzz::RecordedRun run = fuzz::RecordRun(script);
    if (run.m_end.m_overBudget) continue;
    const std::string entry = fuzz::ComposeEntry(script, run.m_text);
    if (entry.size() > kMaxEntryBytes) continue;
    char name[32];
    // Three digits, e.g. gen-007, so entries list in the order they were written.
    std::snprintf(name, sizeof name, "%s%03d", kEntryPrefix, written++);
    std::ofstream(folder / name, std::ios::binary) << entry;
    // Counts saved entries whose run ended with a reported message.
    if (run.m_end.m_errorReported) ++errors;
  }
  // The loop ends only once `count` entries are written, so `count` is also the number saved.
  std::printf("%d entries in %s, %d of them ending with a reported message\n", count,
              folder.string().c_str(), errors);
  return 0;
}
