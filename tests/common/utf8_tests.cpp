// UTF-8 <-> UTF-16 conversion: round trips, malformed input, and cuts at whole characters.
#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string ToUtf16(const std::string& text, uint32_t capacity = 64) {
  std::u16string out(capacity, u'\0');
  uint32_t n = Utf8ToUtf16(text.c_str(), out.data(), capacity);
  EXPECT_EQ(out[n], 0);
  return out.substr(0, n);
}

std::string ToUtf8(const std::u16string& text, uint32_t capacity = 64) {
  std::string out(capacity, '\0');
  uint32_t n = Utf16ToUtf8(text.c_str(), out.data(), capacity);
  EXPECT_EQ(out[n], 0);
  return out.substr(0, n);
}

TEST(Utf8, RoundTripsEveryScript) {
  const char* texts[] = {"C:\\Quib", "C:\\users\\Иван Петров", "王小明", "C:\\Программы\\計時 Quib",
                         "Ünïcödé", "emoji \xF0\x9F\x98\x80 end", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
  }
  EXPECT_EQ(ToUtf16("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    const char* bytes;
    std::u16string expected;
  } cases[] = {
      {"a\x80z", u"a\uFFFDz"},               // a lone continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // an overlong slash
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xE8\xA8", u"\uFFFD\uFFFD"},         // a sequence cut short by the end
      {"\xE9x", u"\uFFFDx"},                 // cut short by another character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ToUtf16(c.bytes), c.expected);
    EXPECT_FALSE(IsUtf8(reinterpret_cast<const uint8_t*>(c.bytes), std::char_traits<char>::length(c.bytes)));
  }
  EXPECT_EQ(ToUtf8(std::u16string{u'a', 0xD800, u'b', 0xDC00}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(Utf8, ValidTextIsRecognised) {
  for (const char* text : {"", "plain", "Иван", "計時", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(IsUtf8(reinterpret_cast<const uint8_t*>(text), std::char_traits<char>::length(text)));
  }
  EXPECT_TRUE(IsAscii("C:\\Program Files\\Quib"));
  EXPECT_FALSE(IsAscii("C:\\Программы"));
}

TEST(Utf8, OutputIsCutAtAWholeCharacter) {
  // Room for two units and the terminator: the pair of the emoji does not fit after "a".
  EXPECT_EQ(ToUtf16("ab\xF0\x9F\x98\x80", 3), u"ab");
  EXPECT_EQ(ToUtf16("a\xF0\x9F\x98\x80", 3), (std::u16string{u'a'}));
  // "計" takes three bytes: five bytes of room hold one of them and the terminator.
  EXPECT_EQ(ToUtf8(u"計時", 5), "計");
  EXPECT_EQ(ToUtf8(u"計時", 7), "計時");
  EXPECT_EQ(ToUtf8(u"計時", 1), "");
}

TEST(Utf8, FitFindsTheLastWholeCharacterWithinASize) {
  EXPECT_EQ(Utf8Fit("abc", 10), 3u);
  EXPECT_EQ(Utf8Fit("abc", 3), 2u);
  EXPECT_EQ(Utf8Fit("a計", 3), 1u);  // "計" would need bytes 1 to 3
  EXPECT_EQ(Utf8Fit("a計", 5), 4u);
  EXPECT_EQ(Utf8Fit("a計b", 5), 4u);
}

}  // namespace
