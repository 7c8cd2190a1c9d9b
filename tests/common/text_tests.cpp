// The shared text helpers: argument fetch, number conversions, search and copying.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "text.h"

namespace {

// One call of GetArgumentFrom: the position counts from 0, the program name, and argument is the
// exact text expected in the output buffer.
struct ArgumentCase {
  const char* commandLine;
  uint32_t position;
  uint32_t code;
  const char* argument;
};

// The rows fix the less obvious rules. Quotes may start inside a word and are dropped, so a"b c"d
// gives ab cd. A tab or the byte FE comes out as a space, even between quotes for the tab. One
// trailing space opens an empty argument: "quib a " has an empty position 2 and a missing position
// 3, while "quib a" already misses position 2. The literal is split after \xFE because the b would
// otherwise be read as a further hex digit.
const ArgumentCase ArgumentCases[] = {
    {"\"C:\\Program Files\\Quib.exe\" \"a b\" c", 0, ArgumentFound, "C:\\Program Files\\Quib.exe"},
    {"\"C:\\Program Files\\Quib.exe\" \"a b\" c", 1, ArgumentFound, "a b"},
    {"\"C:\\Program Files\\Quib.exe\" \"a b\" c", 2, ArgumentFound, "c"},
    {"\"C:\\Program Files\\Quib.exe\" \"a b\" c", 3, ArgumentMissing, ""},
    {"quib a\"b c\"d", 1, ArgumentFound, "ab cd"},
    {"quib \"\" x", 1, ArgumentEmpty, ""},
    {"quib a ", 1, ArgumentFound, "a"},
    {"quib a ", 2, ArgumentEmpty, ""},
    {"quib a ", 3, ArgumentMissing, ""},
    {"quib a", 2, ArgumentMissing, ""},
    {"quib\ta\tb", 2, ArgumentFound, "b"},
    {"quib \"a\tb\"", 1, ArgumentFound, "a b"},
    {"quib a\xFE" "b", 1, ArgumentFound, "a b"},
    {"   quib   x   y", 0, ArgumentFound, "quib"},
    {"   quib   x   y", 2, ArgumentFound, "y"},
    {"", 0, ArgumentEmpty, ""},
    {"", 1, ArgumentMissing, ""},
};

TEST(GetArgument, FollowsTheQuotingAndSeparatorRules) {
  for (const ArgumentCase& c : ArgumentCases) {
    // The filler shows that a missing or empty argument still writes an empty string; a buffer
    // left alone would fail the comparison below.
    char out[192] = "untouched";
    EXPECT_EQ(GetArgumentFrom(c.commandLine, c.position, out), c.code)
        << "command line [" << c.commandLine << "] position " << c.position;
    EXPECT_STREQ(out, c.argument) << "command line [" << c.commandLine << "] position " << c.position;
  }
}

// Argument 1 is well formed here, yet the third quote later in the line makes the call fail, so
// the quotes have to be checked before anything is written.
TEST(GetArgument, AnOddNumberOfQuotesLeavesTheOutputUntouched) {
  char out[192] = "untouched";
  EXPECT_EQ(GetArgumentFrom("quib \"a b\" \"c", 1, out), ArgumentBadQuotes);
  EXPECT_STREQ(out, "untouched");
}

// Only the first 191 characters of a longer command line are seen, and nothing is ever
// written beyond the 192 bytes of an argument.
TEST(GetArgument, CutsALongCommandLineAndNeverWritesPastTheArgument) {
  struct LongCase {
    std::string commandLine;
    uint32_t position;
    uint32_t code;
    std::string argument;
  };
  // The lengths follow from the 191 characters seen: "quib " takes 5 and leaves 186 x, and with an
  // opening quote 185 y. In the spaces row 6 + 100 + 2 characters precede the z, which leaves 83.
  // The y row loses its closing quote to the cut and must still be found, not reported as bad
  // quotes. In the last row only spaces are seen, so position 0 is empty.
  const LongCase cases[] = {
      {"quib " + std::string(300, 'x') + " tail", 1, ArgumentFound, std::string(186, 'x')},
      {"quib " + std::string(300, 'x') + " tail", 2, ArgumentMissing, ""},
      {"quib \"" + std::string(250, 'y') + "\"", 1, ArgumentFound, std::string(185, 'y')},
      {"quib \"" + std::string(100, ' ') + "\" " + std::string(100, 'z'), 1, ArgumentFound, std::string(100, ' ')},
      {"quib \"" + std::string(100, ' ') + "\" " + std::string(100, 'z'), 2, ArgumentFound, std::string(83, 'z')},
      {std::string(500, ' ') + "quib", 0, ArgumentEmpty, ""},
  };
  for (const LongCase& c : cases) {
    char out[400];
    // The buffer is larger than an argument and filled with AA, so a write to any of the bytes 192
    // to 399 shows up in the loop below.
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(GetArgumentFrom(c.commandLine.c_str(), c.position, out), c.code) << "position " << c.position;
    EXPECT_EQ(std::string(out), c.argument) << "position " << c.position;
    for (size_t i = 192; i < sizeof out; ++i) ASSERT_EQ(static_cast<uint8_t>(out[i]), 0xAA) << "byte " << i;
  }
}

TEST(GetArgument, ReadsTheProcessCommandLine) {
  SetProcessCommandLineForTests("quib.exe /m=5 g");
  char out[192];
  EXPECT_EQ(GetArgument(1, out), ArgumentFound);
  EXPECT_STREQ(out, "/m=5");
  // Replaces the test's command line so that it does not stay set for later tests; the checks
  // above are EXPECTs, which let a failing test still get here.
  SetProcessCommandLineForTests(nullptr);
}

// Characters are not checked: each adds its code minus 48, taken as a byte, to ten times the sum
// so far. "1a" gives 10 + 49 = 59, and " 1" gives 240 * 10 + 1 = 2401, as 32 - 48 is 240 in a
// byte. Sums wrap at 32 bits, so 4294967296 becomes 0.
TEST(TextToNumber, AddsEveryCharacterAsADigit) {
  const struct {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"0210", 210},         {"-5", 0u - 5},      {"", 0},          {"-", 0},
      {"4294967295", 4294967295u}, {"4294967296", 0}, {"1a", 59},   {" 1", 2401},
      {"-2147483648", 2147483648u},
  };
  for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << "text [" << c.text << "]";
}

// The smallest value is the edge case, as its positive counterpart does not fit in an int32_t; it
// is written as -2147483647 - 1 for the same reason.
TEST(NumberToText, WritesPlainDecimal) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"}, {-2147483647 - 1, "-2147483648"}, {2147483647, "2147483647"}, {-5, "-5"}, {1200, "1200"}};
  for (const auto& c : cases) {
    char out[16];
    NumberToText(c.value, out);
    EXPECT_STREQ(out, c.text) << "value " << c.value;
  }
}

// Start and result count from 1, and 0 means not found. A pattern as long as the text or longer
// gives -1, even when both are equal. A start below 1 gives -2, and so does 6 for "bc" in
// "abcabc", where two characters last fit at 5.
TEST(FindText, ReturnsPositionOrCode) {
  const struct {
    int32_t start;
    const char* text;
    const char* pattern;
    int32_t result;
  } cases[] = {
      {1, "abc", "abc", -1}, {1, "abcabc", "ca", 3},  {3, "abcabc", "ab", 4}, {0, "abcabc", "a", -2},
      {-3, "abcabc", "a", -2}, {5, "abcabc", "bc", 5}, {6, "abcabc", "bc", -2}, {1, "abcabc", "x", 0},
      {1, "ab", "abc", -1},  {5, "abcabc", "ab", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindText(c.start, c.text, c.pattern), c.result)
        << "[" << c.pattern << "] in [" << c.text << "] from " << c.start;
  }
}

TEST(PlainTextRoutines, CopyAppendCutAndReverse) {
  char buffer[64];
  EXPECT_EQ(CopyText("Quib", buffer), 4u);
  EXPECT_STREQ(buffer, "Quib");
  AppendText(buffer, ".exe");
  EXPECT_STREQ(buffer, "Quib.exe");
  EXPECT_EQ(TextLength(buffer), 8u);
  EXPECT_EQ(TextLength(""), 0u);

  // The characters [ and @ stand directly beside Z and A in ASCII, so they catch a range that is
  // one too wide; the byte C4 must stay as it is.
  char lower[] = "AbC-Z[@\xC4";
  LowerCaseText(lower);
  EXPECT_STREQ(lower, "abc-z[@\xC4");

  // The start counts from 0 here, unlike in FindText: 2 skips "ab", and 3 is the number of
  // characters taken.
  MidText("abcdef", buffer, 2, 3);
  EXPECT_STREQ(buffer, "cde");
  MidText("abcdef", buffer, 2, 0);
  EXPECT_STREQ(buffer, "");
  RightText("abcdef", buffer, 2);
  EXPECT_STREQ(buffer, "ef");
  // Asking for more characters than the text has gives the whole text.
  RightText("abc", buffer, 9);
  EXPECT_STREQ(buffer, "abc");

  const struct {
    const char* text;
    const char* reversed;
  } reverses[] = {{"ab", "ba"}, {"x", "x"}, {"", ""}, {"abc", "cba"}};
  // The buffer still holds "x" when the empty text is reversed, so that row also checks that a
  // terminator is written.
  for (const auto& r : reverses) {
    ReverseText(r.text, buffer);
    EXPECT_STREQ(buffer, r.reversed) << "reversing [" << r.text << "]";
  }
}

}  // namespace
