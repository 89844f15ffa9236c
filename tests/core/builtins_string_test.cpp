// String built-ins run through the engine: search and replace, cutting, classes, splitting,
// white-space stripping and formatting.
#include <string>
#include <vector>

#include "tests/core/engine_test_support.h"

namespace {

// Each case is the expression, the text of its value and the @ERROR it leaves. In 'aXbxc' the
// plain search also finds the 'X' at 2, while a third argument of 1 finds only the 'x' at 4. A
// negative occurrence counts from the right, so -2 gives 2. Occurrence 0 gives 0 with @ERROR 1.
// Matches may overlap: 'aa' occurs in 'aaaa' at 1, 2 and 3, so the third is 3, a fourth does not
// exist and the third from the right is 1.
TEST(StringBuiltins, InStrCountsOverlappingOccurrencesFromEitherEnd) {
  ExpectCases({
      {"StringInStr('aXbxc', 'x')", "2", 0},
      {"StringInStr('aXbxc', 'x', 1)", "4", 0},
      {"StringInStr('aXbxc', 'x', 0, -1)", "4", 0},
      {"StringInStr('aXbxc', 'x', 0, -2)", "2", 0},
      {"StringInStr('aXbxc', 'x', 0, 3)", "0", 0},
      {"StringInStr('aXbxc', 'x', 0, 0)", "0", 1},
      {"StringInStr('aaaa', 'aa', 1, 3)", "3", 0},
      {"StringInStr('aaaa', 'aa', 1, 4)", "0", 0},
      {"StringInStr('aaaa', 'aa', 1, -3)", "1", 0},
      {"StringInStr('ab', 'abc')", "0", 0},
      {"StringInStr('ab', 'b', 0, -2147483648)", "0", 0},
  });
}

// A count of 2 changes only the first two matches. After each replacement the scan goes on past
// the inserted text, so 'a' to 'aa' doubles 'aaa' to six characters, and 'aaaa' with 'aa' gives
// two non-overlapping matches. A fifth argument of 1 leaves the upper 'B' alone. An empty search
// text gives "1".
TEST(StringBuiltins, ReplaceNeverRescansWhatItInserted) {
  ExpectCases({
      {"StringReplace('aaa', 'a', 'b', 2)", "bba", 0},
      {"StringReplace('aaa', 'a', 'aa')", "aaaaaa", 0},
      {"StringReplace('aaaa', 'aa', 'b')", "bb", 0},
      {"StringReplace('abcABC', 'b', '-')", "a-cA-C", 0},
      {"StringReplace('abcABC', 'b', '-', 0, 1)", "a-cABC", 0},
      {"StringReplace('abc', 'x', '-')", "abc", 0},
      {"StringReplace('abc', '', '-')", "1", 0},
  });
}

TEST(StringBuiltins, CutsTakeNothingForNegativeCountsAndStopAtTheEnds) {
  ExpectCases({
      {"StringLeft('abc', 2)", "ab", 0},
      {"StringLeft('abc', 5)", "abc", 0},
      {"StringLeft('abc', -1)", "", 0},
      {"StringRight('abc', 2)", "bc", 0},
      {"StringRight('abc', -3)", "", 0},
      {"StringMid('abcdef', 2, 3)", "bcd", 0},
      {"StringMid('abcdef', 5, 10)", "ef", 0},
      {"StringMid('abcdef', 0, 2)", "ab", 0},
      {"StringMid('abcdef', -5, 2)", "ab", 0},
      {"StringMid('abcdef', 7, 1)", "", 0},
      {"StringMid('abcdef', 2, -1)", "", 0},
      {"StringTrimLeft('abc', 1)", "bc", 0},
      {"StringTrimLeft('abc', 3)", "", 0},
      {"StringTrimLeft('abc', -2)", "abc", 0},
      {"StringTrimRight('abc', 1)", "ab", 0},
      {"StringTrimRight('abc', 9)", "", 0},
      {"StringTrimRight('abc', -1)", "abc", 0},
      {"StringLen(12.5)", "4", 0},
  });
}

// StripCR drops every CR, so 'a' CR 'b' CRLF becomes "ab\n". AddCR puts a CR before every LF, even
// one already after a CR, so CRLF becomes CR CR LF.
TEST(StringBuiltins, CaseAndLineEndConversions) {
  ExpectCases({
      {"StringUpper('aBc1')", "ABC1", 0},
      {"StringLower('aBc1')", "abc1", 0},
      {"StringStripCR('a' & @CR & 'b' & @CRLF)", "ab\n", 0},
      {"StringAddCR('a' & @LF & 'b' & @CRLF)", "a\r\nb\r\r\n", 0},
  });
}

// The character-class tests give 1 for '', but StringIsInt and StringIsFloat give 0. An int allows
// one leading sign and nothing but digits after it: no space and no point. A float needs exactly
// one point and at least one digit, with no exponent, so '1' and '.' fail while '1.' and '-.5'
// pass.
TEST(StringBuiltins, ClassTestsAcceptTheEmptyTextButNumberTestsDoNot) {
  ExpectCases({
      {"StringIsAlpha('abC')", "1", 0},    {"StringIsAlpha('ab1')", "0", 0},
      {"StringIsAlpha('')", "1", 0},       {"StringIsAlNum('a1')", "1", 0},
      {"StringIsAlNum('a 1')", "0", 0},    {"StringIsDigit('123')", "1", 0},
      {"StringIsDigit('12a')", "0", 0},    {"StringIsXDigit('09afAF')", "1", 0},
      {"StringIsXDigit('g')", "0", 0},     {"StringIsLower('abc')", "1", 0},
      {"StringIsLower('aBc')", "0", 0},    {"StringIsUpper('ABC')", "1", 0},
      {"StringIsUpper('AbC')", "0", 0},    {"StringIsSpace(' ' & @TAB & @CRLF)", "1", 0},
      {"StringIsSpace(' x')", "0", 0},     {"StringIsASCII('abc~')", "1", 0},
      {"StringIsASCII(Chr(200))", "0", 0}, {"StringIsInt('+12')", "1", 0},
      {"StringIsInt('-')", "0", 0},        {"StringIsInt('1.0')", "0", 0},
      {"StringIsInt(' 1')", "0", 0},       {"StringIsInt('')", "0", 0},
      {"StringIsFloat('1.')", "1", 0},     {"StringIsFloat('-.5')", "1", 0},
      {"StringIsFloat('1')", "0", 0},      {"StringIsFloat('.')", "0", 0},
      {"StringIsFloat('+.')", "0", 0},     {"StringIsFloat('1.5e3')", "0", 0},
      {"StringIsFloat('1.2.3')", "0", 0},  {"StringIsFloat('')", "0", 0},
  });
}

// Chr takes its number modulo 256: 321 - 256 and -191 + 256 are both 65, giving "A". A text
// argument gives "". Chr(0) and Chr(1e300) give texts of length 0. The Is tests look at the
// value's kind, so '3' is no number.
TEST(StringBuiltins, CharacterCodesAndValueKinds) {
  ExpectCases({
      {"Asc('A')", "65", 0},
      {"Asc('')", "0", 0},
      {"Asc(Chr(200))", "200", 0},
      {"Chr(65)", "A", 0},
      {"Chr(321)", "A", 0},
      {"Chr(-191)", "A", 0},
      {"Chr('65')", "", 0},
      {"StringLen(Chr(0))", "0", 0},
      {"StringLen(Chr(1e300))", "0", 0},
      {"String(1 / 4)", "0.25", 0},
      {"IsString('1')", "1", 0},
      {"IsString(1)", "0", 0},
      {"IsNumber(3)", "1", 0},
      {"IsNumber('3')", "0", 0},
      {"IsInt(3)", "1", 0},
      {"IsInt(3.5)", "0", 0},
      {"IsInt('3')", "0", 0},
      {"IsFloat(3.5)", "1", 0},
      {"IsFloat(3)", "0", 0},
      {"IsFloat('3.5')", "0", 0},
      {"IsArray(3)", "0", 0},
  });
}

// Each expected list starts with the count that StringSplit puts at index 0. Every character of
// the delimiter text splits, so ';,' acts as two delimiters. Text without a delimiter gives the
// count 1, the whole text and @ERROR 1. An empty delimiter splits into single characters, and with
// empty text as well it leaves only the count 0.
TEST(StringBuiltins, SplitCountsPiecesAndFlagsTextWithoutDelimiters) {
  struct SplitCase {
    const char* m_expression;
    std::vector<std::string> m_elements;
    int m_error;
  };
  const SplitCase cases[] = {
      {"StringSplit('a,b,,c', ',')", {"4", "a", "b", "", "c"}, 0},
      {"StringSplit('a;b,c', ';,')", {"3", "a", "b", "c"}, 0},
      {"StringSplit('a,', ',')", {"2", "a", ""}, 0},
      {"StringSplit('abc', ',')", {"1", "abc"}, 1},
      {"StringSplit('', ',')", {"1", ""}, 1},
      {"StringSplit('ab', '')", {"2", "a", "b"}, 0},
      {"StringSplit('', '')", {"0"}, 0},
  };
  ScriptRun run;
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.m_expression);
    // Outcome::Elements walks the array's first dimension, so the count at index 0 is compared
    // together with the pieces.
    Outcome outcome = run.Eval(c.m_expression);
    EXPECT_EQ(outcome.Elements(), c.m_elements);
    EXPECT_EQ(outcome.m_error, c.m_error);
  }
}

// Flag 1 strips leading space, 2 trailing space, 4 shrinks each inner run to one character, and 8
// removes all white space, so 7 = 1 + 2 + 4 gives "a b". Flag 4 alone keeps one space at each end.
// A run of tab and space shrinks to its first character, the tab.
TEST(StringBuiltins, StripWhiteSpaceAppliesItsFlagsInOrder) {
  ExpectCases({
      {"StringStripWS('  a   b  ', 7)", "a b", 0},
      {"StringStripWS('  a   b  ', 1)", "a   b  ", 0},
      {"StringStripWS('  a   b  ', 2)", "  a   b", 0},
      {"StringStripWS('  a   b  ', 4)", " a b ", 0},
      {"StringStripWS('  a   b  ', 8)", "ab", 0},
      {"StringStripWS('  a   b  ', 15)", "ab", 0},
      {"StringStripWS('  a   b  ', 0)", "  a   b  ", 0},
      {"StringStripWS('a' & @TAB & ' b', 4)", "a\tb", 0},
  });
  ScriptRun run;
  // An array argument gives "1" with @ERROR 1 instead of a text.
  run.Run({"Dim $a[2]", "$r = StringStripWS($a, 3)", "$e = @ERROR"});
  EXPECT_EQ(run.Global("R").AsString(), "1");
  EXPECT_EQ(run.Global("E").AsInt(), 1);
}

// '%05.1f' of 3.14159 rounds and zero-pads to "003.1". The escapes \t, \n, \r and \% are
// converted, while \q and a trailing backslash stay as written. Output stops at the first
// specification with no value left, keeping the literal text before it: '%d %d' with one value
// gives "7 ". '%05s' pads with spaces. '%u' of -1 is 4294967295 and '%i' of '12abc' reads 12. The
// narrowing cases wrap: 70000 - 65536 = 4464 and 300 - 256 = 44. A negative '*' width
// left-justifies, and a negative '*' precision acts as none, giving 2.500000.
TEST(StringBuiltins, FormatConvertsEscapesAndStopsWhenValuesRunOut) {
  ExpectCases({
      {"StringFormat('%05.1f|%s', 3.14159, 'x')", "003.1|x", 0},
      {"StringFormat('a\\tb')", "a\tb", 0},
      {"StringFormat('\\n\\r\\%|\\q|end\\')", "\n\r%|\\q|end\\", 0},
      {"StringFormat('%d %d', 7)", "7 ", 0},
      {"StringFormat('a%sb')", "a", 0},
      {"StringFormat('%%|%d|100%', 5)", "%|5|100%", 0},
      {"StringFormat('%5s|%-5s|%.2s|%05s', 'ab', 'cd', 'xyz', 'e')", "   ab|cd   |xy|    e", 0},
      {"StringFormat('%x %X %o %u', 255, 255, 8, -1)", "ff FF 10 4294967295", 0},
      {"StringFormat('%+d|% d|%#x|%#d', 5, 5, 255, 5)", "+5| 5|0xff|5", 0},
      {"StringFormat('%i|%e|%g', '12abc', 12345.678, 0.0001)", "12|1.234568e+04|0.0001", 0},
      {"StringFormat('%d', 1e300)", "0", 0},
      // Length modifiers narrow or widen the value as the C library does, and take no value.
      {"StringFormat('%ld|%d', 5, 6)", "5|6", 0},
      {"StringFormat('%hd|%hu|%hx|%hhd|%hhx', 70000, -1, -1, 300, -1)", "4464|65535|ffff|44|ff", 0},
      {"StringFormat('%I64d|%lld|%I64X|%I32d|%lx|%Lf', 2 ^ 40, -1e12, -1, -1, 255, 1.5)",
       "1099511627776|-1000000000000|FFFFFFFFFFFFFFFF|-1|ff|1.500000", 0},
      // "*" takes the width or the precision from the value before the converted one.
      {"StringFormat('[%*d][%*d][%.*f][%.*f][%-*s]', 4, 7, -3, 8, 2, 3.14159, -1, 2.5, 3, 'a')",
       "[   7][8  ][3.14][2.500000][a  ]", 0},
  });
}

// Whatever stands between "%" and its letter, nothing is read that was not passed and no
// conversion grows without bound.
TEST(StringBuiltins, FormatCopiesUnsafeSpecificationsAndBoundsEveryConversion) {
  // Specifications it does not convert are copied unchanged and take no value, so 1 and 2 stay
  // unused. '%*d' needs two values where only 2 is left, so output stops after "1|". Width is
  // capped at 65535 characters. Precision 99999999 gives "1." and 65535 digits, 65537 in all.
  ExpectCases({
      {"StringFormat('%n|%q|%p|%c|%I|%lq', 1, 2)", "%n|%q|%p|%c|%I|%lq", 0},
      {"StringFormat('%d|%*d', 1, 2)", "1|", 0},
      {"StringFormat('%5', 1)", "%5", 0},
      {"StringFormat('%', 1)", "%", 0},
      {"StringLen(StringFormat('%99999999999d', 1))", "65535", 0},
      {"StringLen(StringFormat('%.99999999f', 1))", "65537", 0},
  });
  ScriptRun run;
  // Doubling 'x' seventeen times gives 2^17 = 131072 characters, and '%s' cuts them to 65535
  // without a message.
  run.Run({"$s = 'x'", "For $i = 1 To 17", "$s = $s & $s", "Next",
           "$r = StringLen(StringFormat('%s', $s))"});
  EXPECT_EQ(run.ReportedMessage(), 0);
  EXPECT_EQ(run.Global("R").AsString(), "65535");
}

// Scripts count a text's characters in 32-bit ints, so a longer text ends the run as if memory had
// run out, whichever way it was made; the limit is lowered here to reach it.
TEST(StringBuiltins, ATextLongerThanALengthCanCountEndsTheRun) {
  // TextLimit lowers the largest text length to 8 while `limit` lives. Each line tries to make a
  // 9-character text from the 8 characters of $s: by appending in place, by appending to a new
  // variable, by replacing '1' with '11', or by formatting.
  const TextLimit limit(8);
  for (const char* line : {"$s = $s & 'x'", "$t = $s & 'x'", "$t = StringReplace($s, '1', '11')",
                           "$t = StringFormat('%s%s', $s, 'x')"}) {
    SCOPED_TRACE(line);
    ScriptRun run;
    // The run reports out of memory at the third line. $n and $s keep the values they had before
    // it, and $after is never set.
    EXPECT_FALSE(run.Run({"$s = '12345678'", "$n = StringLen($s)", line, "$after = 1"}));
    EXPECT_EQ(run.LastMessage(), kMessageOutOfMemory);
    EXPECT_EQ(run.Text("N"), "8");
    EXPECT_EQ(run.Text("S"), "12345678");
    EXPECT_FALSE(run.Has("AFTER"));
  }
}

}  // namespace
