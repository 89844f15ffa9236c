// The script language end to end: expression values, statements and blocks, variables and
// arrays, user functions, and the messages (number, line, column) of broken scripts.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "builtins/counters_services.h"
#include "tests/core/engine_test_support.h"

namespace {

// One row of the expression table: the text put after "$r = ", the text the result reads as, and
// whether the result is held as text. For example, "\"a\" & 1 + 2" must give the text "a3", while
// comparing two texts gives the number 1 or 0.
struct ValueCase {
  const char* m_expression;
  const char* m_text;
  bool m_isText;
};

class ExpressionValue : public ::testing::TestWithParam<ValueCase> {};

// Turns each expression into the statement "$r = <expression>", runs it as a whole script, and
// reads the result back under "R", the key the name $r is found under. Checking both AsString and
// IsText catches a right value held in the wrong type, such as "7" held as text.
TEST_P(ExpressionValue, Evaluates) {
  ScriptRun run;
  // ASSERT ends the case on a failed run, so the report shows LastError instead of comparisons
  // against a global that was never set.
  ASSERT_TRUE(run.Run(std::string("$r = ") + GetParam().m_expression)) << run.LastError();
  Variant r = run.Global("R");
  EXPECT_EQ(r.AsString(), GetParam().m_text);
  EXPECT_EQ(r.IsText(), GetParam().m_isText);
}

// Precedence checks with worked numbers: "2 ^ 3 ^ 2" is 64, so ^ groups from the left ((2^3)^2,
// not 2^9 = 512). "-2 ^ 2" is 4, so the sign binds first. "\"a\" & 1 + 2" is "a3", so + comes
// before &, and "1 & 2 = 12" is 1, so & comes before =. "1 OR 0 AND 0" is 0, so AND and OR share
// one level and group from the left. "=" ignores case on texts while "==" does not, and
// "0xFFFFFFFF" wraps to -1.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionValue,
    ::testing::Values(
        ValueCase{"1 + 2 * 3", "7", false}, ValueCase{"(1 + 2) * 3", "9", false},
        ValueCase{"2 ^ 3 ^ 2", "64", false}, ValueCase{"-2 ^ 2", "4", false},
        ValueCase{"10 - 2 - 3", "5", false}, ValueCase{"\"a\" & 1 + 2", "a3", true},
        ValueCase{"1 & 2 = 12", "1", false}, ValueCase{"NOT 1 = 0", "1", false},
        ValueCase{"NOT 0.5", "1", false}, ValueCase{"NOT 1 + 1", "1", false},
        ValueCase{"1 OR 0 AND 0", "0", false}, ValueCase{"0 AND 1 OR 1", "1", false},
        ValueCase{"1 / 3", "0.333333333333333", false}, ValueCase{"0.1 + 0.2", "0.3", false},
        ValueCase{"100000 * 1", "100000", false}, ValueCase{"2 ^ -1", "0.5", false},
        ValueCase{"0 ^ 0", "1", false}, ValueCase{"0 ^ -2", "1", false},
        ValueCase{"\"abc\" = \"ABC\"", "1", false}, ValueCase{"\"abc\" == \"ABC\"", "0", false},
        ValueCase{"\"abc\" = 0", "1", false}, ValueCase{"\"10\" = 10.0", "1", false},
        ValueCase{"\"10\" == 10", "1", false}, ValueCase{"\"0x1F\" + 0", "31", false},
        ValueCase{"\"0x\" + 0", "0", false}, ValueCase{"\"0x123456789\" + 0", "0", false},
        ValueCase{"\"1e3\" + 0", "1000", false}, ValueCase{"0xFFFFFFFF", "-1", false},
        ValueCase{"1e5-3", "100000", false}, ValueCase{".5", "0.5", false},
        ValueCase{"'It''s'", "It's", true}, ValueCase{"\"say 'hi'\"", "say 'hi'", true},
        ValueCase{"\"b\" < \"A\"", "0", false}, ValueCase{"3 >= 3 AND 2 <= 1", "0", false},
        ValueCase{"1 <> 2", "1", false}, ValueCase{"\"x\" & 1 / 4", "x0.25", true}));

// Each case: a script, and the message it reports with its source line and column (-1: none).
struct ErrorCase {
  const char* m_script;
  int m_message;
  int m_line;
  // Number of characters of the reported line that stand before the "^ ERROR" marker; -1 when the
  // box shows no marker line at all.
  int m_column;
};

class ScriptError : public ::testing::TestWithParam<ErrorCase> {};

// Checks that the run fails, that the message number matches and that the error text starts with
// "Line N:" and a blank line. It then rebuilds the marker line from the source itself: the first
// m_column characters of line N followed by "^ ERROR". For "$x = 1 +* 2" at column 5 it looks for
// "$x = ^ ERROR".
TEST_P(ScriptError, ReportsMessageLineAndColumn) {
  const ErrorCase& c = GetParam();
  ScriptRun run;
  EXPECT_FALSE(run.Run(c.m_script));
  EXPECT_EQ(run.LastMessage(), c.m_message) << run.LastError();
  std::string error = run.LastError();
  // rfind with start position 0 can only match at index 0, so this is a prefix test on the header.
  EXPECT_EQ(error.rfind("Line " + std::to_string(c.m_line) + ":\n\n", 0), 0u) << error;
  std::string lineText = *run.Source().Line(c.m_line);
  // Columns 0 and -1 both search for the same text, "\n^ ERROR\n"; they differ only in whether
  // that text must be found.
  bool marked = error.find("\n" + lineText.substr(0, c.m_column < 0 ? 0 : c.m_column) +
                           "^ ERROR\n") != std::string::npos;
  EXPECT_EQ(marked, c.m_column >= 0) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, ScriptError,
    ::testing::Values(ErrorCase{"$a = 0x123456789", 6, 1, 16}, ErrorCase{"$a = 1e", 6, 1, 7},
                      ErrorCase{"$a = 1 # 2", 6, 1, 7}, ErrorCase{"$a = \"open", 55, 1, 5},
                      ErrorCase{"$a = $ + 1", 56, 1, 5}, ErrorCase{"$a = 1\n$b = @", 56, 2, 5}));

// Every parse fault in an expression is marked at column 5, where the expression begins after "$x
// = ", not at the bad token. With a left operand of 0 the AND skips its right side, so the
// unclosed "(" there gives message 10 where "1 AND (2" gives 7.
INSTANTIATE_TEST_SUITE_P(
    Expressions, ScriptError,
    ::testing::Values(ErrorCase{"$x = 1 +* 2", 10, 1, 5}, ErrorCase{"$x = +5", 10, 1, 5},
                      ErrorCase{"$x = 1 2", 10, 1, 5}, ErrorCase{"$x = (1 + 2", 7, 1, 5},
                      ErrorCase{"$x = 1 + 2)", 9, 1, 5}, ErrorCase{"$x = 0 AND (2", 10, 1, 5},
                      ErrorCase{"$x = 1 AND (2", 7, 1, 5}, ErrorCase{"$x = ", 10, 1, 5}));

INSTANTIATE_TEST_SUITE_P(
    Calls, ScriptError,
    ::testing::Values(ErrorCase{"ABS()", 12, 1, 0}, ErrorCase{"ABS(1, 2)", 12, 1, 0},
                      ErrorCase{"BITAND(1)", 12, 1, 0}, ErrorCase{"$x = ABS 1", 11, 1, 5},
                      ErrorCase{"ABS(1", 11, 1, 5}, ErrorCase{"SETERROR(1) 5", 14, 1, 12},
                      ErrorCase{"$x = f()\nFunc f($a)\nEndFunc", 12, 1, 5},
                      ErrorCase{"f(1, 2)\nFunc f($a)\nEndFunc", 12, 1, 5},
                      ErrorCase{"f(1)\nFunc f(ByRef $a)\nEndFunc", 44, 1, 2},
                      ErrorCase{"f($nope)\nFunc f(ByRef $a)\nEndFunc", 21, 1, 2},
                      ErrorCase{"nosuch()", 33, 1, 0},
                      ErrorCase{"Func f()\nEndFunc\nFunc F()\nEndFunc", 32, 3, -1},
                      ErrorCase{"Func ABS()\nEndFunc", 4, 1, -1},
                      ErrorCase{"Func f(1)\nEndFunc", 4, 1, -1},
                      ErrorCase{"Func f()\nFunc g()\nEndFunc", 31, 2, -1},
                      ErrorCase{"OPT(\"NoSuchOption\", 1)", 38, 1, -1}));

// A one-line If takes no Else: column 17 is where "Else" starts. For headers are marked at the
// first token that breaks the "For $var = a To b" shape (columns 4, 7 and 11). ExitLoop in a
// function fails even when the function is called from inside a While. A stray token after EndIf
// is marked at column 6.
INSTANTIATE_TEST_SUITE_P(
    Statements, ScriptError,
    ::testing::Values(
        ErrorCase{"If 1 ] Then", 59, 1, 5}, ErrorCase{"If 1 Then\nElse\nElse\nEndIf", 18, 3, -1},
        ErrorCase{"If 1 Then\nElse 1\nEndIf", 14, 2, 5},
        ErrorCase{"If 1 Then $a = 1 Else $a = 2", 14, 1, 17}, ErrorCase{"Then", 29, 1, -1},
        ErrorCase{"= 1", 6, 1, 0}, ErrorCase{"For 1 = 1 To 2\nNext", 57, 1, 4},
        ErrorCase{"For $i 1 To 2\nNext", 57, 1, 7}, ErrorCase{"For $i = 1 , 2\nNext", 57, 1, 11},
        ErrorCase{"Select\nEndSelect", 58, 1, -1}, ErrorCase{"ExitLoop", 49, 1, -1},
        ErrorCase{"ContinueLoop", 49, 1, -1},
        ErrorCase{"While 1\nf()\nWend\nFunc f()\nExitLoop\nEndFunc", 49, 5, -1},
        ErrorCase{"$a = 1\nEndIf 1", 14, 2, 6}));

// Closers without their opener and openers without their closer.
INSTANTIATE_TEST_SUITE_P(
    Unmatched, ScriptError,
    ::testing::Values(ErrorCase{"Else", 16, 1, -1}, ErrorCase{"ElseIf 1 Then", 16, 1, -1},
                      ErrorCase{"Wend", 20, 1, -1}, ErrorCase{"Until 1", 46, 1, -1},
                      ErrorCase{"Next", 48, 1, -1}, ErrorCase{"Case 1", 51, 1, -1},
                      ErrorCase{"EndSelect", 52, 1, -1}, ErrorCase{"Do\nWend\nUntil 1", 20, 2, -1},
                      ErrorCase{"While 1\nNext\nWend", 48, 2, -1},
                      ErrorCase{"If 0 Then\n$a = 1", 15, 1, -1},
                      ErrorCase{"While 0\n$a = 1", 19, 1, -1}, ErrorCase{"Do\n$a = 1", 45, 1, -1},
                      ErrorCase{"For $i = 1 To 0\n$a = 1", 50, 1, -1},
                      ErrorCase{"$a = 1\nSelect\nWhile 0\nEndSelect", 58, 2, -1},
                      ErrorCase{"If 1 Then\nWhile 0\nElse\nWend\nElse\nEndIf", 18, 5, -1},
                      ErrorCase{"$a = 1\nIf 1 Then Do\n$a = 2", 45, 2, -1}));

// Subscripts run from 0 to size - 1: index 3 of a three-element array and a second subscript on a
// one-dimensional array both give 22, while index -1, a size of 0 and an unclosed subscript give
// 23. A subscript on a plain value is marked at its "[" both when written (column 2) and when read
// (column 7). With MustDeclareVars set, assigning a new name fails like reading one, with 21.
INSTANTIATE_TEST_SUITE_P(
    Variables, ScriptError,
    ::testing::Values(
        ErrorCase{"$x = $nope", 21, 1, 5}, ErrorCase{"$x = 1\n$x = $x + $nope", 21, 2, 10},
        ErrorCase{"$x = 1\n$x = $nope - $x", 21, 2, 5}, ErrorCase{"Dim $a[3]\n$a[3] = 1", 22, 2, 0},
        ErrorCase{"Dim $a[3]\n$a[-1] = 1", 23, 2, 3},
        ErrorCase{"Dim $a[3]\n$a[1][1] = 1", 22, 2, 0}, ErrorCase{"Dim $a[0]", 23, 1, 7},
        ErrorCase{"Dim $a[2][2][2][2][2][2][2][2][2]", 25, 1, -1},
        ErrorCase{"Dim $a[4097][4096]", 30, 1, -1}, ErrorCase{"$x[0] = 1", 40, 1, 0},
        ErrorCase{"$x = 1\n$x[0] = 1", 28, 2, 2}, ErrorCase{"$x = 1\n$y = $x[0]", 24, 2, 7},
        ErrorCase{"$x == 1", 28, 1, 3}, ErrorCase{"Dim 1", 27, 1, 0},
        ErrorCase{"Dim $a $b", 23, 1, 7},
        ErrorCase{"OPT(\"MustDeclareVars\", 1)\n$y = 1", 21, 2, 0},
        ErrorCase{"Dim $a[2]\n$a[1 = 3", 23, 2, 8},
        // A short-circuit skips to the next keyword, comma or unmatched ")", past any "]".
        ErrorCase{"Dim $a[3]\n$x = $a[0 AND 5]", 23, 2, 16},
        ErrorCase{"$v = 1\n$x = f($v[1])\nFunc f(ByRef $p)\nEndFunc", 44, 2, 9}));

// Each case: a script and the expected globals, written as NAME=text pairs.
struct FlowCase {
  // Becomes the test's name through the generator at INSTANTIATE_TEST_SUITE_P, so each must be
  // distinct.
  const char* m_name;
  const char* m_script;
  // Names are written upper-case because globals are looked up by that key; values are compared as
  // text, so numbers appear as they print.
  std::vector<std::pair<const char*, const char*>> m_globals;
};

class ScriptFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ScriptFlow, EndsWithGlobals) {
  ScriptRun run;
  ASSERT_TRUE(run.Run(GetParam().m_script)) << run.LastError();
  for (const auto& expected : GetParam().m_globals) {
    EXPECT_EQ(run.Text(expected.first), expected.second) << "$" << expected.first;
  }
}

// Worked outcomes: a For loop leaves its counter one past the end ($i = 4 after 1 To 3). "3 To 1"
// without a Step runs no pass while Step -1 runs three, so N is 30 and J ends at 0. WhileContinues
// adds 1, 3 and 4 to get 8. In OperandsReadInPlace, $w reads 3 before g() sets it to 100, giving
// 4. In ElementsReadInPlace, $a[0] takes a copy of $a made while $a[0] was 0, so $b gives UBOUND
// 3, element 10 and IsArray 0: "3100".
const FlowCase kFlowCases[] = {
    {"ElseNotCalledAfterTakenIf",
     "$t = \"\"\nIf 1 Then\n$t = \"if\"\nElseIf x() Then\n$t = \"x\"\nEndIf\n"
     "Func x()\n$called = 1\nEndFunc",
     {{"T", "if"}}},
    {"FirstTrueElseIf",
     "$n = 0\nIf 0 Then\n$t = 1\nElseIf c(1) Then\n$t = 2\nElseIf c(1) Then\n$t = 3\nElse\n"
     "$t = 4\nEndIf\nFunc c($v)\n$n = $n + 1\nReturn $v\nEndFunc",
     {{"T", "2"}, {"N", "1"}}},
    {"ElseRuns", "If 0 Then\n$t = 1\nElse\n$t = 2\nEndIf", {{"T", "2"}}},
    {"NestedBlockIfs",
     "$t = 0\nIf 0 Then\nIf 1 Then\n$t = 1\nElse\n$t = 2\nEndIf\nElse\n$t = 3\nEndIf",
     {{"T", "3"}}},
    {"OneLineIfNests", "If 1 Then If 1 Then $a = 1", {{"A", "1"}}},
    {"ForCounts", "$n = 0\nFor $i = 1 To 3\n$n = $n + 1\nNext", {{"N", "3"}, {"I", "4"}}},
    {"ForDownNeedsStep",
     "$n = 0\nFor $i = 3 To 1\n$n = $n + 1\nNext\nFor $j = 3 To 1 Step -1\n$n = $n + 10\nNext",
     {{"N", "30"}, {"J", "0"}}},
    {"StepZeroUntilExitLoop",
     "$n = 0\nFor $i = 1 To 1 Step 0\n$n = $n + 1\nIf $n = 5 Then ExitLoop\nNext",
     {{"N", "5"}}},
    {"ExitLoopTwo",
     "For $i = 1 To 3\nFor $j = 1 To 3\nExitLoop 2\nNext\n$never = 1\nNext\n$after = $i & $j",
     {{"AFTER", "11"}}},
    {"ExitLoopZeroLeavesAll", "While 1\nDo\nExitLoop 0\nUntil 0\nWend\n$done = 1", {{"DONE", "1"}}},
    {"ContinueLoopTestsUntil",
     "$n = 0\nDo\n$n = $n + 1\nContinueLoop\n$never = 1\nUntil $n = 3",
     {{"N", "3"}}},
    {"WhileLoop", "$n = 0\nWhile $n < 4\n$n = $n + 1\nWend", {{"N", "4"}}},
    {"WhileExitsAfterPasses",
     "$t = \"\"\nDo\nWhile StringLen($t) < 9\n$t = $t & \"w\"\n"
     "If StringLen($t) = 3 Then ExitLoop 2\nWend\n$t = $t & \"x\"\nUntil 1\n$t = $t & \"e\"",
     {{"T", "wwwe"}}},
    {"WhileContinues",
     "$n = 0\n$s = 0\nWhile $n < 4\n$n = $n + 1\nIf $n = 2 Then ContinueLoop\n$s = $s + $n\nWend",
     {{"S", "8"}}},
    // Blocks nest within their own kind only; a faulty block's closer still closes it.
    {"FaultyInnerIfSkipped",
     "If 0 Then\nIf 1 Then\nElse\nElse\nEndIf\n$a = 1\nEndIf\n$b = 2",
     {{"B", "2"}}},
    {"BlocksOfOtherKindsInterleave",
     "$t = \"\"\nWhile StringLen($t) < 2\nIf 1 Then\n$t = $t & \"w\"\nWend\n"
     "EndIf",
     {{"T", "ww"}}},
    {"BlockOpenedAfterThen",
     "$n = 0\nIf 1 Then For $i = 1 To 3\n$n = $n + 1\nNext\nIf 1 Then While $n < 5\n"
     "$n = $n + 1\nWend",
     {{"N", "5"}}},
    {"UnreachedBlockFaultsStaySilent",
     "$a = 1\nExit\nWhile 1\nIf 1 Then\nElse\nElse\nNext",
     {{"A", "1"}}},
    {"SelectFirstTrueCase",
     "$t = \"\"\nSelect\nCase 0\n$t = $t & \"a\"\nCase 1\n$t = $t & \"b\"\nCase 1\n"
     "$t = $t & \"c\"\nEndSelect\n$t = $t & \"d\"",
     {{"T", "bd"}}},
    {"SelectCaseElse", "Select\nCase 0\n$t = 1\nCase Else\n$t = 2\nEndSelect", {{"T", "2"}}},
    {"TagAndGoto",
     "$n = 0\nTAG $top\n$n = $n + 1\nIf $n < 3 Then GOTO $top\nIf $n < 3 Then\nGOTO $top\n"
     "EndIf\nGOTO $missing\n$end = 1",
     {{"N", "3"}, {"END", "1"}}},
    {"RecursionAndReturn",
     "$f = fact(10)\nFunc fact($n)\nIf $n <= 1 Then Return 1\nReturn $n * fact($n - 1)\n"
     "EndFunc",
     {{"F", "3628800"}}},
    // Calls reuse the values of closed scopes: each must start as new and hand back its own result.
    {"CallsGetFreshValuesAndReturnTexts",
     "$r = f(\"ab\") & \"|\" & f(5) & \"|\" & f(\"\")\n$v = rev(\"abc\")\n"
     "Func f($p)\nLocal $l\n$l = $l & $p & $p\nReturn $l\nEndFunc\nFunc rev($t)\nIf StringLen($t) "
     "< 2 Then Return $t\n"
     "Return rev(StringTrimLeft($t, 1)) & StringLeft($t, 1)\nEndFunc",
     {{"R", "abab|55|"}, {"V", "cba"}}},
    // A name is looked for first where it was found in the last call, which may hold other Locals.
    {"LocalsFoundWhereverTheyLie",
     "$r = f(1, 2, 0) & \"|\" & f(3, 4, 1) & \"|\" & f(5, 6, 0) & \"|\" & g(7, 8)\n"
     "Func f($a, $b, $flag)\nIf $flag Then Local $extra = 10\nLocal $sum = $a + $b\nIf $flag Then "
     "$sum = $sum + $extra\n"
     "Return $sum\nEndFunc\nFunc g($p, $p)\nReturn $p\nEndFunc",
     {{"R", "3|17|11|7"}}},
    {"ByRefVariableAndElement",
     "$v = 1\nDim $a[2]\nbump($v)\nbump($a[1])\n$e = $a[1]\n"
     "Func bump(ByRef $x)\n$x = $x + 41\nEndFunc",
     {{"V", "42"}, {"E", "41"}}},
    {"ByRefElementSurvivesReDim",
     "Dim $a[2]\n$a[1] = 5\ngrow($a[1])\n$n = UBOUND($a)\n"
     "Func grow(ByRef $x)\nReDim $a[10]\n$x = 7\nGlobal $seen = $x\nEndFunc",
     {{"N", "10"}, {"SEEN", "7"}}},
    {"LocalHidesGlobal",
     "$x = 1\nf()\nFunc f()\nLocal $x = 2\nGlobal $inner = $x\nEndFunc",
     {{"X", "1"}, {"INNER", "2"}}},
    {"DimInFunctionFindsGlobal", "$x = 1\nf()\nFunc f()\nDim $x = 5\nEndFunc", {{"X", "5"}}},
    {"CaseInsensitiveNames", "$Abc = 1\n$aBC = $ABC + 1", {{"ABC", "2"}}},
    // Operands are read where they live: a text still converts, a call on the right still runs
    // after the left operand was read, and the variable written may be both operands.
    {"OperandsReadInPlace",
     "$t = \"5\"\n$t = $t + 1\n$s = \"a\"\n$s = $s & $s\n$y = 3\n$y = $y * $y\n"
     "$w = 3\n$w = $w + g()\n$c = 2 < $y\nFunc g()\n$w = 100\nReturn 1\nEndFunc",
     {{"T", "6"}, {"S", "aa"}, {"Y", "9"}, {"W", "4"}, {"C", "1"}}},
    {"ElementsReadInPlace",
     "Dim $a[3]\n$i = 1\n$a[$i] = 5\n$a[$i + 1] = $a[$i] * 2\n$s = $a[1] + $a[2]\n"
     "$a[0] = $a\n$b = $a[0]\n$k = UBOUND($b) & $b[2] & IsArray($b[0])",
     {{"S", "15"}, {"K", "3100"}}},
    {"NewVariableIsEmptyText", "$x = $x & 1", {{"X", "1"}}},
    {"AppendToItself",
     "$s = 1\n$s = $s & 2\n$t = \"a\"\n$t = $t & $t\n$u = 5\n$u = $u & 1 + 1",
     {{"S", "12"}, {"T", "aa"}, {"U", "52"}}},
    {"ReDimKeepsCommonElements",
     "Dim $a[2][3]\n$a[1][2] = 9\nReDim $a[3][3]\n$k = $a[1][2]\n"
     "ReDim $a[6]\n$e = $a[1] & \"|\"",
     {{"K", "9"}, {"E", "0|"}}},
    {"ArrayCopyIsDeep",
     "Dim $a[2]\n$a[0] = 1\n$b = $a\n$b[0] = 2\n$r = $a[0] & $b[0]",
     {{"R", "12"}}},
    {"EvalIsDeclaredUbound",
     "$x = 5\n$e = EVAL(\"x\")\n$d = ISDECLARED(\"x\") & ISDECLARED(\"nope\")\n"
     "Dim $a[5][2]\n$u = UBOUND($a) & UBOUND($a, 2) & UBOUND($a, 3)",
     {{"E", "5"}, {"D", "10"}, {"U", "520"}}},
    {"CallRunsWithoutArguments",
     "$r = CALL(\"f\") & CALL(\"g\")\n$missing = CALL(\"nope\")\nFunc f()\n"
     "Global $ran = 1\nEndFunc\nFunc g()\nReturn 7\nEndFunc",
     {{"R", "17"}, {"RAN", "1"}, {"MISSING", "1"}}},
    {"ShortCircuitSkipsCalls",
     "$n = 0\n$a = 0 AND f()\n$b = 1 OR f()\n$c = 1 AND f()\n"
     "Func f()\n$n = $n + 1\nReturn 1\nEndFunc",
     {{"N", "1"}, {"A", "0"}, {"B", "1"}, {"C", "1"}}},
    {"OptionsReturnPrevious",
     "$a = OPT(\"WinTitleMatchMode\", 7)\n$b = OPT(\"wintitlematchmode\", 3)\n"
     "$c = OPT(\"WinTitleMatchMode\", 1)\n$d = OPT(\"TrayIconHide\", 0)",
     {{"A", "1"}, {"B", "1"}, {"C", "3"}, {"D", "1"}}},
    {"ExitEndsRun", "$a = 1\nf()\n$a = 2\nFunc f()\nExit\nEndFunc", {{"A", "1"}}},
    {"LongLine",
     "$s = \""
     "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
     "xxxxxxx"
     "\"\n$n = 1",
     {{"N", "1"}}},
};

// The lambda turns each m_name into the test's name, so a name must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ScriptFlow, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST(ScriptErrorBox, ShowsHeaderLineMarkerAndText) {
  ScriptRun run;
  EXPECT_FALSE(run.Run("$a = 1\n\n$x = 1 +* 2"));
  EXPECT_EQ(run.LastError(), "Line 3:\n\n$x = 1 +* 2\n$x = ^ ERROR\n\nError: Error in expression.");
  // Execute reruns the loaded script without loading it again; once a file is added to the source,
  // the header also names it, with two spaces before "(File".
  run.Source().AddFile("/tmp/some script.txt");
  run.Execute();
  EXPECT_EQ(run.LastError().rfind("Line 3  (File \"/tmp/some script.txt\"):\n\n", 0), 0u)
      << run.LastError();
}

TEST(ScriptErrorBox, ShowsANulInTheLineAsAPlaceholder) {
  ScriptRun run;
  // The NUL is appended as a separate character because a std::string built from a literal stops
  // at it. The box prints it as "<NUL>" in both the line and the marker prefix.
  EXPECT_FALSE(run.Run(std::string("$a = \"x") + '\0' + "y\" & $undeclared"));
  EXPECT_EQ(run.LastError(),
            "Line 1:\n\n$a = \"x<NUL>y\" & $undeclared\n$a = \"x<NUL>y\" & ^ ERROR\n\n"
            "Error: Variable used without being declared.");
}

// The error inside f ends the statement and the run together: g on the same line never runs, so G
// is not set, and the next line never runs either.
TEST(ScriptErrorBox, ErrorInFunctionEndsEveryLevelAtOnce) {
  ScriptRun run;
  EXPECT_FALSE(run.Run(
      "$a = f() & g()\n$after = 1\nFunc f()\n$x = $nope\nEndFunc\nFunc g()\n$g = 1\nEndFunc"));
  EXPECT_EQ(run.LastMessage(), 21);
  EXPECT_EQ(run.Engine().Variables().Find("G"), nullptr);
  EXPECT_EQ(run.Engine().Variables().Find("AFTER"), nullptr);
}

TEST(ScriptRuns, StateLeftByAnErrorDoesNotLeakIntoTheNextPass) {
  ScriptRun run;
  // The first pass exits from inside a loop and an If; the second must start clean.
  ASSERT_TRUE(run.Load("$n = $n + 1\nIf $n = 1 Then\nWhile 1\nExit\nWend\nEndIf\n$done = $n"));
  // $n keeps its value between passes, so the second pass sees 2, skips the If and its loop, and
  // sets DONE to 2. With no error reported, the While and If left open by Exit in the first pass
  // did not carry over.
  run.Execute();
  run.Execute();
  EXPECT_EQ(run.Text("DONE"), "2");
  EXPECT_FALSE(run.Engine().ErrorReported());
}

TEST(ScriptRuns, GlobalsAndOptionsSurviveIntoTheNextRun) {
  ScriptRun run;
  ASSERT_TRUE(run.Run("$kept = 1\nOPT(\"MustDeclareVars\", 1)"));
  EXPECT_FALSE(run.Run("$kept = $kept + 1\n$new = 1"));
  EXPECT_EQ(run.LastMessage(), 21);
  EXPECT_EQ(run.Text("KEPT"), "2");
}

// A second Load of the same declaration succeeds, so f is not counted as declared twice (that
// fault is message 32 in the Calls table).
TEST(ScriptRuns, PreparingTwiceKeepsFunctionsUnique) {
  ScriptRun run;
  ASSERT_TRUE(run.Load("Func f()\nEndFunc"));
  EXPECT_TRUE(run.Load("Func f()\nEndFunc"));
}

// With ExpandEnvStrings set, %NAME% inside a text literal is replaced by the variable's value and
// "%%" yields one "%". The second Execute sees the new value without a new Load, so the lookup
// happens while running.
TEST(ScriptRuns, ExpandEnvStringsReadsTheEnvironmentAtEachExecution) {
  ScriptRun run;
  setenv("MORVANTA_TEST_VALUE", "one", 1);
  ASSERT_TRUE(run.Load("OPT(\"ExpandEnvStrings\", 1)\n$v = \"%MORVANTA_TEST_VALUE%;x 100%%\""));
  run.Execute();
  EXPECT_EQ(run.Text("V"), "one;x 100%");
  setenv("MORVANTA_TEST_VALUE", "two", 1);
  run.Execute();
  EXPECT_EQ(run.Text("V"), "two;x 100%");
}

// A port whose every call throws what the test asks.
class ThrowingCounters : public SystemCounters {
 public:
  explicit ThrowingCounters(std::function<void()> fail) : m_fail(std::move(fail)) {}
  bool PerformanceCounter(int64_t&) override { return Fail(); }
  bool PerformanceFrequency(int64_t&) override { return Fail(); }
  bool Memory(MemoryFigures&) override { return Fail(); }

 private:
  // Runs the callback before anything else; when the callback returns instead of throwing, each
  // counter call reports failure with false and leaves its out-parameter untouched.
  bool Fail() {
    m_fail();
    return false;
  }
  std::function<void()> m_fail;
};

TEST(ScriptRuns, AnExceptionFromAPortEndsTheRunAsWhatItIs) {
  struct Case {
    std::function<void()> m_throw;
    int m_message;
    const char* m_errorEnd;
  };
  // std::bad_alloc maps to message 2 with the allocation text. A std::runtime_error maps to
  // message 1 with its what() text after a blank line. A thrown int maps to message 1 with no
  // detail.
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, 2,
       "Error: Unable to allocate memory required for base objects."},
      {[] { throw std::runtime_error("the counter went away"); }, 1,
       "Error: Internal Error\n\nthe counter went away"},
      {[] { throw 7; }, 1, "Error: Internal Error"},
  };
  for (const Case& c : cases) {
    ScriptRun run;
    // Replaces the engine's SystemCounters service, so the TIMERINIT call inside f reaches the
    // throwing port.
    run.Engine().Services().Set<SystemCounters>(std::make_unique<ThrowingCounters>(c.m_throw));
    // Thrown from inside a function: its scope goes, and the next run starts clean.
    EXPECT_FALSE(run.Run("f()\n$after = 1\nFunc f()\nLocal $t = TIMERINIT()\nEndFunc"));
    EXPECT_EQ(run.LastMessage(), c.m_message);
    const std::string error = run.LastError();
    EXPECT_EQ(error.substr(error.rfind("Error: ")), c.m_errorEnd);
    EXPECT_EQ(error.find("Line 4:\n\nLocal $t = TIMERINIT()\n\n"), 0u) << error;
    EXPECT_EQ(run.Engine().Variables().Find("AFTER"), nullptr);
    // A second run on the same engine must work: Local at top level creates a global, so finding Y
    // with kGlobal shows that no scope of f was left behind.
    EXPECT_TRUE(run.Run("$x = 1\nLocal $y = $x")) << run.LastError();
    EXPECT_NE(run.Engine().Variables().Find("Y", VariableTable::Mode::kGlobal), nullptr);
  }
}

TEST(ScriptRuns, DeepRecursionStopsAtTheNestingLimit) {
  ScriptRun run;
  // f calls itself without end; the run stops with 53, and $max shows that 384 levels of f
  // started, the first with $d = 1.
  EXPECT_FALSE(run.Run("$max = 0\nf(1)\nFunc f($d)\n$max = $d\nf($d + 1)\nEndFunc"));
  EXPECT_EQ(run.LastMessage(), 53);
  EXPECT_EQ(run.Text("MAX"), "384");
}

TEST(ScriptRuns, DeeplyNestedCallsEndWithAMessage) {
  std::string expression;
  // 5000 nested ABS calls pass the per-expression nesting limit and end with
  // kMessageExpressionTooDeep.
  for (int i = 0; i < 5000; ++i) expression += "ABS(";
  expression += "1" + std::string(5000, ')');
  ScriptRun run;
  EXPECT_FALSE(run.Run("$x = " + expression));
  EXPECT_EQ(run.LastMessage(), kMessageExpressionTooDeep);
  // Parentheses alone nest on the evaluator's own stacks, without recursion.
  EXPECT_TRUE(run.Run("$x = " + std::string(100000, '(') + "1" + std::string(100000, ')') + " + 1"))
      << run.LastError();
  EXPECT_EQ(run.Text("X"), "2");
}

// The nesting limits count function levels (384) and each level's own nested calls and
// subscripts (2048) apart, while the native stack that all of them take together stays bounded.
TEST(ScriptRuns, NestingLimitsCountLevelsAndEachLevelsExpressionsApart) {
  // Wraps inner in depth copies of open and close: nested("Abs(", "1", ")", 2) is "Abs(Abs(1))".
  auto nested = [](const std::string& open, const std::string& inner, const std::string& close,
                   int depth) {
    std::string text = inner;
    for (int i = 0; i < depth; ++i) text = open + text + close;
    return text;
  };
  // Builds a script whose function r records its level in $max and returns 0 once $n reaches
  // stopAt. Until then it calls itself with that call wrapped in depth Abs pairs, so each level
  // holds depth + 1 nested calls at once.
  auto recursion = [&](int stopAt, int depth) {
    return "$max = 0\n$r = r(1)\nFunc r($n)\n$max = $n\nIf $n = " + std::to_string(stopAt) +
           " Then Return 0\nReturn " + nested("Abs(", "r($n + 1)", ")", depth) + "\nEndFunc";
  };
  struct Case {
    const char* m_name;
    std::string m_script;
    int m_message;
    const char* m_max;  // the deepest level reached; "" when the script has none
  };
  // 384 levels with six nested calls each succeed. Asking for 385 fails and still leaves $max at
  // 384, so the 385th level never starts. With 150 nested calls per level the run fails with the
  // recursion message instead, its depth unchecked. A single level takes 2047 nested calls, while
  // 2100 calls or subscripts at the top level give the expression message.
  const Case cases[] = {
      {"LevelsInsideNestedCalls", recursion(384, 6), 0, "384"},
      {"OneLevelTooMany", recursion(385, 6), kMessageRecursionLimit, "384"},
      {"DeepExpressionInEveryLevel", recursion(384, 150), kMessageRecursionLimit, ""},
      {"DeepExpressionInALevel",
       "$max = f()\nFunc f()\nReturn " + nested("Abs(", "1", ")", 2047) + "\nEndFunc", 0, "1"},
      {"NestedCalls", "$x = " + nested("Abs(", "1", ")", 2100), kMessageExpressionTooDeep, ""},
      {"NestedSubscripts", "Dim $a[1]\n$x = " + nested("$a[", "0", "]", 2100),
       kMessageExpressionTooDeep, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m_name);
    ScriptRun run;
    // Success is expected exactly when no message is listed, and ReportedMessage must then be 0.
    EXPECT_EQ(run.Run(c.m_script), c.m_message == 0) << run.LastError();
    EXPECT_EQ(run.ReportedMessage(), c.m_message);
    // An empty m_max skips the depth check.
    if (*c.m_max) EXPECT_EQ(run.Text("MAX"), c.m_max);
  }
}

}  // namespace
