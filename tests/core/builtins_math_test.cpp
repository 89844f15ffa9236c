// Conversion, bit, maths and random built-ins run through the engine, including the inputs
// (NaN, infinities, huge numbers) that must stay defined under the sanitizers.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/engine_test_support.h"

namespace {

// Each case gives an expression, the text it should yield and the @error it should set. Hex keeps
// the low 32 bits and flags digits that do not fit: Hex(255, 1) gives "F" with error 1. Lengths 0,
// 9 or a huge negative give "" with error 1, and Hex(1e300, 8) gives eight zeros with no error.
// Dec reads the 32-bit pattern as signed, so 'FFFFFFFF' is -1. Nine digits or a non-hex digit give
// "0" with error 1, but an empty text gives "0" with no error.
TEST(MathBuiltins, HexAndDecKeepThirtyTwoBitsAndFlagWhatDoesNotFit) {
  ExpectCases({
      {"Hex(255, 2)", "FF", 0},
      {"Hex(255, 1)", "F", 1},
      {"Hex(-1, 8)", "FFFFFFFF", 0},
      {"Hex(-1, 4)", "FFFF", 1},
      {"Hex('0x1f', 4)", "001F", 0},
      {"Hex(1, 9)", "", 1},
      {"Hex(1, 0)", "", 1},
      {"Hex(1e300, 8)", "00000000", 0},
      {"Hex(-1e300, -1e300)", "", 1},
      {"Dec('ff')", "255", 0},
      {"Dec('fg')", "0", 1},
      {"Dec('FFFFFFFF')", "-1", 0},
      {"Dec('123456789')", "0", 1},
      {"Dec('')", "0", 0},
  });
}

// Positive counts shift right arithmetically (-8 gives -4, and -1 shifted by 31 stays -1).
// Negative counts shift left. Every case matches a count reduced modulo 32: 33 acts as 1, -33 as a
// left shift by 1, and 32 and -2147483648 as 0. Operands are 32-bit patterns, so BitAnd(-1,
// 4294967295) is -1.
TEST(MathBuiltins, BitOperationsWorkOnThirtyTwoBitPatterns) {
  ExpectCases({
      {"BitShift(-8, 1)", "-4", 0},
      {"BitShift(1, -3)", "8", 0},
      {"BitShift(1, 33)", "0", 0},
      {"BitShift(1, -33)", "2", 0},
      {"BitShift(5, 32)", "5", 0},
      {"BitShift(-1, 31)", "-1", 0},
      {"BitShift(1, -31)", "-2147483648", 0},
      {"BitShift(-1, -1)", "-2", 0},
      {"BitShift(5, -2147483648)", "5", 0},
      {"BitShift(1e300, -1e300)", "0", 0},
      {"BitAnd(12, 10)", "8", 0},
      {"BitOr(12, 10, 1)", "15", 0},
      {"BitXor(12, 10, 3)", "5", 0},
      {"BitAnd(-1, 4294967295)", "-1", 0},
      {"BitNot(0)", "-1", 0},
      {"BitNot(-1e300)", "-1", 0},
  });
}

// Round takes halves away from zero (2.5 gives 3, -2.5 gives -3), and negative digit counts round
// to tens or hundreds (765.4 at -2 gives 800). Digit counts out to the int limits must stay
// defined. Int truncates toward zero, and 1e300 passes through unchanged. Mod keeps the dividend's
// sign (-7 mod 3 is -1), and Number reads a leading numeric prefix or a 0x form.
TEST(MathBuiltins, RoundingTruncationAndRemainders) {
  ExpectCases({
      {"Round(-2.5)", "-3", 0},
      {"Round(2.5)", "3", 0},
      {"Round(765.4, -2)", "800", 0},
      {"Round(-765.4, -2)", "-800", 0},
      {"Round(1.2345, 2)", "1.23", 0},
      {"Round(-0.4)", "0", 0},
      {"Round(1.5, 400)", "1.5", 0},
      {"Round(1.5, -400)", "0", 0},
      {"Round(5, 2147483647)", "5", 0},
      {"Round(5, -2147483648)", "0", 0},
      {"Int(-2.7)", "-2", 0},
      {"Int(2.7)", "2", 0},
      {"Int(-0.5)", "0", 0},
      {"Int(1e300)", "1e+300", 0},
      {"Mod(7, 3)", "1", 0},
      {"Mod(-7, 3)", "-1", 0},
      {"Mod(7, -3)", "1", 0},
      {"Mod(5.5, 2)", "1.5", 0},
      {"Number('12abc')", "12", 0},
      {"Number('0x10')", "16", 0},
  });
}

TEST(MathBuiltins, FunctionsOfTheCLibrary) {
  ExpectCases({
      {"Abs(-2)", "2", 0},
      {"Sqrt(16)", "4", 0},
      {"Exp(0)", "1", 0},
      {"Log(Exp(2))", "2", 0},
      {"Sin(0)", "0", 0},
      {"Cos(0)", "1", 0},
      {"Tan(0)", "0", 0},
      {"ASin(1) * 2", "3.14159265358979", 0},
      {"ACos(-1)", "3.14159265358979", 0},
      {"ATan(1) * 4", "3.14159265358979", 0},
  });
}

// The first outputs of MT19937 seeded with 5489, the generator's reference seed.
constexpr uint32_t kFirst = 3499211612u;
constexpr uint32_t kSecond = 581869302u;

// Divides by 2^32, so every 32-bit output maps into [0, 1), e.g. kFirst is about 0.8147.
double Unit(uint32_t value) { return value / 4294967296.0; }

// Random() expects Unit(next), Random(n) expects Unit(next) * n, and Random(a, b) expects a +
// Unit(next) * (b - a). The second Run expects kFirst again, so each Run starts from the seeding
// in m_setUp.
TEST(MathBuiltins, RandomScalesTheGeneratorsNextValue) {
  ScriptRun run;
  run.m_setUp = [](ScriptEngine& engine) { engine.Random().seed(5489); };
  run.Run({"$a = Random()", "$b = Random(10)"});
  EXPECT_DOUBLE_EQ(run.Global("A").AsDouble(), Unit(kFirst));
  EXPECT_DOUBLE_EQ(run.Global("B").AsDouble(), Unit(kSecond) * 10);
  run.Run({"$a = Random(5, 7)"});
  EXPECT_DOUBLE_EQ(run.Global("A").AsDouble(), 5 + Unit(kFirst) * 2);
}

TEST(MathBuiltins, RandomErrorsLeaveTheResultAndTheGeneratorAlone) {
  ScriptRun run;
  run.m_setUp = [](ScriptEngine& engine) { engine.Random().seed(5489); };
  // Each bad call must return 1 and set @error: 1 for a text or array argument, 2 for a limit of 0
  // or below or an empty or inverted range. It must draw nothing, so the following Random() still
  // gives the first reference value.
  const struct {
    const char* m_call;
    int m_error;
  } cases[] = {
      {"Random('5')", 1},  {"Random(0)", 2},     {"Random(-1)", 2},    {"Random(5, 5)", 2},
      {"Random(7, 5)", 2}, {"Random($a, 5)", 1}, {"Random(1, $a)", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_call);
    // $a is made an array first so that the cases passing $a hand Random an array argument.
    run.Run({"Dim $a[2]", std::string("$r = ") + c.m_call, "$e = @ERROR", "$next = Random()"});
    EXPECT_EQ(run.Global("R").AsString(), "1");
    EXPECT_EQ(run.Global("E").AsInt(), c.m_error);
    EXPECT_DOUBLE_EQ(run.Global("NEXT").AsDouble(), Unit(kFirst));
  }
}

}  // namespace
