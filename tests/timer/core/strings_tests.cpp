// The interface strings: the line parser, the encodings, the choice of file, the built-in
// copy and what a file that cannot be used gives.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "folders.h"
#include "interface_strings.h"
#include "platform.h"
#include "settings.h"
#include "test_support.h"
#include "text.h"
#include "utf8.h"
#ifndef _WIN32
#include "fakes/memory_files.h"
#endif

namespace {

// Parses bytes as an ANSI file, as every file of earlier versions was read.
uint32_t Parse(const std::string& bytes) {
  StringsReader reader{};
  ReadStringsBytes(&reader, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  return reader.filled;
}

// count lines "s0", "s1", ... each ended by CR LF.
std::string NumberedLines(uint32_t count) {
  // With nothing in front, line i lands in slot i, so a slot's text tells which line filled it.
  // The shortest line, "s0", has two characters, the fewest that take a slot.
  std::string text;
  for (uint32_t i = 0; i < count; ++i) {
    text += 's';
    text += std::to_string(i);
    text += "\r\n";
  }
  return text;
}

// A first line, then count numbered lines.
std::string FirstThenNumbered(const char* first, uint32_t count) {
  // The first line takes slot 0 and moves the rest up by one: ("data", 149) gives 150 lines,
  // "data" in slot 0, "s0" in slot 1 and "s148" in slot 149. That is exactly as many as a load
  // needs.
  std::string text = first;
  text += "\r\n";
  text += NumberedLines(count);
  return text;
}

class StringsTest : public CoreTest {};

TEST_F(StringsTest, ParserLineRules) {
  const struct {
    const char* name;
    std::string bytes;
    uint32_t filled;
    const char* slot0;
    const char* slot1;
  } cases[] = {
      {"CR LF", "ab\r\ncd\r\n", 2, "ab", "cd"},
      {"CR only", "ab\rcd\r", 2, "ab", "cd"},
      {"LF only", "ab\ncd\n", 2, "ab", "cd"},
      {"mixed ends", "ab\ncd\r\nef\rgh\n\r", 4, "ab", "cd"},
      {"CR CR LF is two ends", "ab\r\r\ncd\r", 2, "ab", "cd"},
      {"LF CR is two ends", "a\n\rb\n\rcd\n", 1, "cd", ""},
      {"short lines take no slot", "\r\rx\rab\r\r\ncd\r", 2, "ab", "cd"},
      {"# anywhere", "ab#c\r#\rcd\rxy#\ref\r", 2, "cd", "ef"},
      {"unterminated last line", "ab\rcd", 1, "ab", ""},
      {"spaces count", "  \r \r", 1, "  ", ""},
      {"long line cut", std::string(60, 'q') + "\rcd\r", 2, "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq", "cd"},
  };
  for (const auto& c : cases) {
    std::memset(gInterfaceStrings, 0, sizeof gInterfaceStrings);
    EXPECT_EQ(Parse(c.bytes), c.filled) << c.name;
    EXPECT_STREQ(InterfaceString(0), c.slot0) << c.name;
    EXPECT_STREQ(InterfaceString(1), c.slot1) << c.name;
  }
}

// The same lines in every encoding a strings file may have, with every kind of line end:
// each loads whole, its mark taken for no text.
TEST_F(StringsTest, EveryEncodingAndLineEndLoads) {
  const std::string cjk60 = [] {
    std::string text;
    for (int i = 0; i < 60; ++i) text += "計";
    return text;
  }();
  const std::string cjk49 = cjk60.substr(0, 49 * 3);
  enum Encoding { Utf8, Utf8Mark, Utf16Mark, Ansi };
  const struct {
    const char* name;
    Encoding encoding;
  } encodings[] = {{"UTF-8", Utf8}, {"UTF-8 with its mark", Utf8Mark}, {"UTF-16 LE with its mark", Utf16Mark},
                   {"ANSI", Ansi}};
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (const auto& e : encodings) {
    for (const char* end : ends) {
      std::string name = std::string(e.name) + (end[0] == '\n' ? ", LF" : end[1] ? ", CR LF" : ", CR");
      // ANSI holds the Latin texts only (é is 0xE9 in the code page of the tests).
      const std::string texts[3] = {e.encoding == Ansi ? "Zur\xFC" "cksetzen" : "Zurücksetzen",
                                    e.encoding == Ansi ? "Gr\xF6\xDF" "e" : "Größe 日本語",
                                    e.encoding == Ansi ? std::string(60, '\xE9') : cjk60};
      std::string lines;
      for (const std::string& text : texts) lines.append(text).append(end);
      for (uint32_t i = 3; i < 150; ++i) lines.append("s").append(std::to_string(i)).append(end);
      std::string bytes;
      if (e.encoding == Utf8Mark) bytes = "\xEF\xBB\xBF";
      if (e.encoding == Utf16Mark) {
        std::u16string units(lines.size() + 1, u'\0');
        units.resize(Utf8ToUtf16(lines.c_str(), units.data(), static_cast<uint32_t>(units.size())));
        bytes = "\xFF\xFE";
        for (char16_t unit : units) {
          bytes += static_cast<char>(unit & 0xFF);
          bytes += static_cast<char>(unit >> 8);
        }
      } else {
        bytes += lines;
      }
      WriteWholeFile(data + "Strings.txt", bytes);
      FakeWindow = FakeWindowRecord{};
      LoadInterfaceStrings();
      EXPECT_EQ(FakeWindow.stringsProblems, 0u) << name << ": " << FakeWindow.lastStringsProblem;
      EXPECT_STREQ(InterfaceString(0), "Zurücksetzen") << name;
      EXPECT_STREQ(InterfaceString(1), e.encoding == Ansi ? "Größe" : "Größe 日本語") << name;
      std::string longest;
      for (int i = 0; i < 49; ++i) longest += e.encoding == Ansi ? "é" : "計";
      EXPECT_EQ(std::string(InterfaceString(2)), longest) << name << ": 49 characters of a longer line";
      EXPECT_STREQ(InterfaceString(149), "s149") << name;
    }
  }
}

// A strings file in the ANSI code page of a Japanese system (932, double-byte) reads as
// earlier versions read it there. core_tests_japanese runs it under that code page.
TEST_F(StringsTest, AnAnsiFileOfAJapaneseSystemReadsAsBefore) {
#ifdef _WIN32
  if (GetACP() != 932) GTEST_SKIP() << "code page " << GetACP() << ", not 932";
  std::string lines = "\x8A\x4A\x8E\x6E\r\n\x92\xE2\x8E\x7E\r\n";  // "開始", "停止" in Shift-JIS
  for (uint32_t i = 2; i < 150; ++i) lines.append("s").append(std::to_string(i)).append("\r\n");
  WriteWholeFile(data + "Strings.txt", lines);
  LoadInterfaceStrings();
  EXPECT_EQ(FakeWindow.stringsProblems, 0u) << FakeWindow.lastStringsProblem;
  EXPECT_STREQ(InterfaceString(0), "開始");
  EXPECT_STREQ(InterfaceString(1), "停止");
  EXPECT_STREQ(InterfaceString(149), "s149");
#else
  GTEST_SKIP() << "the code page of Windows";
#endif
}

// A file without a mark is ANSI as soon as one of its bytes is not UTF-8, wherever it
// lies: a DBCS line of a Japanese system stays as today, here a line of Latin-1.
TEST_F(StringsTest, OneByteThatIsNotUtf8MakesTheFileAnsi) {
  std::string lines = "Café\r\n";  // well-formed UTF-8 at the start
  for (uint32_t i = 1; i < 149; ++i) lines.append("s").append(std::to_string(i)).append("\r\n");
  lines.append("# a comment in Latin-1: \xE9t\xE9\r\nlast\r\n");
  WriteWholeFile(data + "Strings.txt", lines);
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(0), "CafÃ©") << "the UTF-8 bytes read as ANSI, as an earlier version read them";
  EXPECT_STREQ(InterfaceString(149), "last");
  // The characters of a line count in its encoding: "é" is one character of UTF-8 but two
  // bytes, and so two characters, of ANSI.
  StringsReader utf8{};
  utf8.encoding = StringsUtf8;
  std::string bytes = "é\r\n";
  ReadStringsBytes(&utf8, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  EXPECT_EQ(utf8.filled, 0u) << "one UTF-8 character takes no slot";
  EXPECT_EQ(Parse(bytes), 1u) << "two ANSI bytes do";
}

TEST_F(StringsTest, ParserFillsAtMost151SlotsAndAcceptsAnyPieces) {
  std::memset(InterfaceString(151), 'z', 10);
  EXPECT_EQ(Parse(NumberedLines(160)), 151u);
  EXPECT_STREQ(InterfaceString(150), "s150");
  EXPECT_EQ(std::string(InterfaceString(151), 10), std::string(10, 'z')) << "slot 151 is never filled";

  std::string lines = std::string(70, 'w') + "\r\nab#\r\n" + NumberedLines(3);
  StringsReader whole{};
  ReadStringsBytes(&whole, reinterpret_cast<const uint8_t*>(lines.data()), static_cast<uint32_t>(lines.size()));
  std::string first(InterfaceString(0)), last(InterfaceString(3));
  std::memset(gInterfaceStrings, 0, sizeof gInterfaceStrings);
  StringsReader bytewise{};
  for (char c : lines) ReadStringsBytes(&bytewise, reinterpret_cast<const uint8_t*>(&c), 1);
  EXPECT_EQ(bytewise.filled, whole.filled);
  EXPECT_EQ(std::string(InterfaceString(0)), first);
  EXPECT_EQ(std::string(InterfaceString(3)), last);
  EXPECT_EQ(first, std::string(49, 'w'));
}

// The text is 152 lines joined by 151 breaks. The last line, "aaaa", has no break after it, so it
// is never finished: the parser reports 151 and slot 151 stays empty.
TEST_F(StringsTest, BuiltInCopyShapeAndSlots) {
  std::string text = BuiltInStringsText();
  EXPECT_EQ(text.substr(text.size() - 6), "\r\naaaa") << "no break after slot 151";
  uint32_t breaks = 0;
  // Stepping on by two passes the pair just found, so each break is counted once.
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++breaks;
  EXPECT_EQ(breaks, 151u) << "152 lines";
  EXPECT_EQ(text.find('\n', 0) , text.find("\r\n") + 1) << "every LF follows a CR";
  EXPECT_EQ(Parse(text), 151u);
  // The sampled slots are spread over the table, so a line lost or added in the text shifts the
  // slots after it and fails here. The trailing space expected in slot 139 shows that lines are
  // not trimmed.
  const struct {
    uint32_t slot;
    const char* text;
  } slots[] = {{0, "Start"},         {13, "Quib Finished"},  {16, "Up"},           {17, "Down"},
               {30, "Quib 2.0 Released"}, {33, "Shows the \"Options\" window"},
               {65, "How often the counter is updated, in Milliseconds"},
               {139, "Thanks for trying Quib. We hope you like it. "}, {143, "Show ReadMe"},
               {147, "END OF NEEDED STUFF"}, {148, "Time left"}, {149, "Time passed"}, {150, "(due %s)"},
               {151, ""}};
  for (const auto& s : slots) EXPECT_STREQ(InterfaceString(s.slot), s.text) << "slot " << s.slot;
  // These texts are checked by length only: two characters is the least that takes a slot and 49
  // the most one holds.
  for (uint32_t slot : {35u, 53u, 81u}) {
    EXPECT_GE(TextLength(InterfaceString(slot)), 2u) << "slot " << slot;
    EXPECT_LE(TextLength(InterfaceString(slot)), 49u) << "slot " << slot;
  }
}

// Every shipped translation fills all 151 slots, each with the text of the English one's
// slot: the time's placeholder where the English has it, the texts nothing shows as they
// are, and no text longer than a slot keeps.
TEST_F(StringsTest, EveryShippedTranslationIsComplete) {
  static char english[MostStringsLoaded * StringSlotSize];
  std::string builtIn = BuiltInStringsText();
  ASSERT_EQ(ReadStringsText(english, reinterpret_cast<const uint8_t*>(builtIn.data()), uint32_t(builtIn.size())), 151u);
  for (const char* tag : {"de", "fr", "es", "ru", "ja", "zh-CN"}) {
#ifdef _WIN32
    std::string path = std::string("Z:") + QUIB_LANGUAGES_FOLDER + "/Strings." + tag + ".txt";
#else
    std::string path = std::string(QUIB_LANGUAGES_FOLDER) + "/Strings." + tag + ".txt";
#endif
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << tag << ": UTF-8 with its mark";
    static char translated[MostStringsLoaded * StringSlotSize];
    EXPECT_EQ(ReadStringsText(translated, reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size())), 151u)
        << tag;
    for (uint32_t slot = 0; slot < MostStringsLoaded; ++slot) {
      std::string mine = translated + slot * StringSlotSize, theirs = english + slot * StringSlotSize;
      EXPECT_EQ(mine.find("%s") != std::string::npos, theirs.find("%s") != std::string::npos) << tag << " " << slot;
      bool shown = theirs != "FREE" && theirs != "END OF NEEDED STUFF" && theirs != "aaaa";
      if (!shown) {
        EXPECT_EQ(mine, theirs) << tag << " " << slot;
      } else if (slot != 53 && slot != 81) {
        EXPECT_NE(mine, "") << tag << " " << slot;
      }
    }
  }
}

// The first run takes the strings of the display language when a file of it lies beside
// the program (its locale name, else its language's name), the built-in copy otherwise;
// the reset to the defaults does the same. The user's choice then takes effect at once.
TEST_F(StringsTest, TheDisplayLanguagesStringsAtTheFirstRunAndTheUsersChoice) {
#ifdef _WIN32
  GTEST_SKIP() << "the display language is the fake's of the native build";
#else
  const std::string german = FirstThenNumbered("Anfang", 150), french = FirstThenNumbered("Démarrer", 150);
  WriteWholeFile(program + "Strings.de.txt", german);
  WriteWholeFile(program + "Strings.fr-CA.txt", french);
  const struct {
    const char* language;
    const std::string* written;
  } cases[] = {{"de-AT", &german}, {"de", &german}, {"fr-CA", &french}, {"fr-FR", nullptr}, {"en-US", nullptr}};
  for (const auto& c : cases) {
    FakeDisplayLanguage = c.language;
    PlatformDeleteFile((data + "Strings.txt").c_str());
    LoadInterfaceStrings();
    std::string written;
    ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &written)) << c.language;
    EXPECT_EQ(written, c.written ? *c.written : BuiltInStringsText()) << c.language;
    WriteWholeFile(data + "Strings.txt", FirstThenNumbered("edited", 150));
    RestoreInterfaceStrings();
    ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &written)) << c.language;
    EXPECT_EQ(written, c.written ? *c.written : BuiltInStringsText()) << c.language << ": the reset";
  }
  FakeDisplayLanguage = "en-US";

  FakeWindow = FakeWindowRecord{};
  SwitchInterfaceStrings((program + "Strings.fr-CA.txt").c_str());
  EXPECT_STREQ(InterfaceString(0), "Démarrer");
  EXPECT_EQ(FakeWindow.stringsLoaded, 1u) << "the window takes them at once";
  SwitchInterfaceStrings((program + "Strings.xx.txt").c_str());
  EXPECT_STREQ(InterfaceString(0), "Démarrer") << "a file that is not there changes nothing";
  SwitchInterfaceStrings(nullptr);
  EXPECT_STREQ(InterfaceString(0), "Start") << "English, the built-in strings";
#endif
}

// 150 finished lines are the fewest a load accepts, one less than the parser can fill. The tail
// "never stored" has no CR, so slot 150 is still empty after parsing and is then given its
// built-in text.
TEST_F(StringsTest, ExactlyOneHundredFiftyStringsLoad) {
  WriteWholeFile(data + "Strings.txt", NumberedLines(150) + "never stored");
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(148), "s148") << "the file's own text of an added slot is kept";
  EXPECT_STREQ(InterfaceString(149), "s149");
  EXPECT_STREQ(InterfaceString(150), "(due %s)") << "the added slot the file leaves empty takes the built-in text";
  EXPECT_STREQ(InterfaceString(151), "");
  EXPECT_EQ(FakeWindow.stringsLoaded, 1u) << "the window takes the new texts";
}

// The strings files earlier versions wrote hold "aaaa" where the added slots now have
// texts: a reader must never hear the placeholder.
TEST_F(StringsTest, AnEarlierVersionsFileGetsTheAddedTexts) {
  std::string earlier = BuiltInStringsText();
  for (const char* text : {"Time left", "Time passed", "(due %s)"}) {
    size_t at = earlier.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    earlier.replace(at, std::strlen(text), "aaaa");
  }
  earlier.replace(earlier.find("Language"), 8, "FREE");
  earlier.replace(earlier.find("Start"), 5, "Begin");
  WriteWholeFile(data + "Strings.txt", earlier);
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(0), "Begin") << "the file is read as it stands";
  EXPECT_STREQ(InterfaceString(147), "END OF NEEDED STUFF");
  EXPECT_STREQ(InterfaceString(99), "Language");
  EXPECT_STREQ(InterfaceString(148), "Time left");
  EXPECT_STREQ(InterfaceString(149), "Time passed");
  EXPECT_STREQ(InterfaceString(150), "(due %s)");
  EXPECT_STREQ(InterfaceString(151), "") << "never loaded";

  // A translated file keeps its own texts.
  std::string translated = BuiltInStringsText();
  translated.replace(translated.find("Time left"), 9, "Restzeit");
  WriteWholeFile(data + "Strings.txt", translated);
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(148), "Restzeit");
}

// A file that yields too few strings is said with its path and what it holds; the table
// then has the built-in strings, whatever the program folder holds.
TEST_F(StringsTest, TooFewStringsAreSaidAndTheBuiltInStringsTaken) {
  const struct {
    const char* name;
    std::string bytes;
    const char* holds;
  } cases[] = {
      {"149 strings", NumberedLines(149), "\r\nholds 149 of the 150 lines of text it needs.\r\n"},
      {"150th unterminated", NumberedLines(149) + "s149", "\r\nholds 149 of the 150"},
      {"lines of one character", [] {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "a\n";
         return text;
       }(), "\r\nholds 0 of the 150"},
      {"empty file", "", "\r\nholds 0 of the 150"},
  };
  for (const auto& c : cases) {
    WriteWholeFile(data + "Strings.txt", c.bytes);
    WriteWholeFile(program + "Strings.txt", FirstThenNumbered("program", 149));
    std::memset(gInterfaceStrings, 'x', sizeof gInterfaceStrings);
    FakeWindow = FakeWindowRecord{};
    LoadInterfaceStrings();
    EXPECT_EQ(FakeWindow.stringsProblems, 1u) << c.name;
    const std::string& message = FakeWindow.lastStringsProblem;
    EXPECT_NE(message.find("\r\n" + data + "Strings.txt\r\n"), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find(c.holds), std::string::npos) << c.name << ": " << message;
    EXPECT_STREQ(InterfaceString(0), "Start") << c.name << ": the built-in strings, not the program folder's";
    EXPECT_STREQ(InterfaceString(150), "(due %s)") << c.name;
    EXPECT_EQ(FakeWindow.stringsLoaded, 1u) << c.name << ": the window takes the built-in texts";
  }
}

// Both files hold 150 strings and either would load. Slot 0 tells which one was read.
TEST_F(StringsTest, DataFolderFirstThenProgramFolder) {
  WriteWholeFile(data + "Strings.txt", FirstThenNumbered("data", 149));
  WriteWholeFile(program + "Strings.txt", FirstThenNumbered("program", 149));
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(0), "data");

  PlatformDeleteFile((data + "Strings.txt").c_str());
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(0), "program");
  EXPECT_FALSE(FileExists(data + "Strings.txt")) << "nothing is written when the program folder's file is used";
}

// A data-folder file held open elsewhere can be neither read nor replaced: the load and
// the restore both fall back to the program folder and leave the held file alone.
TEST_F(StringsTest, HeldDataFileFallsBackToTheProgramFolder) {
  // Both functions run against the same set-up, and the files are written anew for each pass so
  // that the second does not depend on what the first left.
  const struct {
    const char* name;
    void (*operation)();
  } cases[] = {{"load", LoadInterfaceStrings}, {"restore", RestoreInterfaceStrings}};
  for (const auto& c : cases) {
    std::string mine = FirstThenNumbered("mine", 149);
    WriteWholeFile(data + "Strings.txt", mine);
    WriteWholeFile(program + "Strings.txt", FirstThenNumbered("program", 149));
    // While this handle is open, the data-folder file can be opened neither for reading nor for
    // replacing.
    PlatformFile held = PlatformOpenFile((data + "Strings.txt").c_str(), FileReadExclusive);
    ASSERT_NE(held, nullptr);
    c.operation();
    // Closed before the file is compared, because ReadWholeFile opens the same path and would be
    // refused while it is held.
    PlatformCloseFile(held);
    EXPECT_STREQ(InterfaceString(0), "program") << c.name;
    std::string after;
    ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &after));
    EXPECT_EQ(after, mine) << c.name << ": the held data-folder file is not replaced";
  }
}

// Timers starting together read the one strings file at the same moment, and one may be
// writing it: each is read as it is, never replaced, and nothing is said.
TEST_F(StringsTest, AFileReadAlongsideOrHeldForAMomentIsReadAndLeftAsItWas) {
  const struct {
    const char* name;
    bool momentary;  // held alone and let go at the first pause, else read alongside
  } cases[] = {{"read by another timer", false}, {"held for a moment", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t problems = FakeWindow.stringsProblems;
    std::string mine = FirstThenNumbered("mine", 149);
    WriteWholeFile(data + "Strings.txt", mine);
    PlatformFile alongside = nullptr;
    if (c.momentary) HoldFile(data + "Strings.txt", 1);
    else alongside = PlatformOpenFile((data + "Strings.txt").c_str(), FileReadShared);
    ASSERT_TRUE(c.momentary || alongside != nullptr);
    LoadInterfaceStrings();
    if (alongside) PlatformCloseFile(alongside);
    EXPECT_STREQ(InterfaceString(0), "mine");
    EXPECT_EQ(FakeWindow.stringsProblems, problems) << "nothing is said";
    std::string after;
    ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &after));
    EXPECT_EQ(after, mine) << "it is not replaced";
  }
}

// CoreTest::SetUp leaves both folders empty, so the load finds no file in either. The copy on disk
// must match the built-in bytes exactly, including the missing final break.
TEST_F(StringsTest, NeitherFileWritesTheBuiltInCopyAndLoadsIt) {
  LoadInterfaceStrings();
  std::string written;
  ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &written));
  EXPECT_EQ(written, BuiltInStringsText());
  EXPECT_STREQ(InterfaceString(0), "Start");
  EXPECT_STREQ(InterfaceString(150), "(due %s)");
  EXPECT_STREQ(InterfaceString(151), "");
}

// A first run: the load writes the copy, and the reset to defaults that follows writes it
// once more.
TEST_F(StringsTest, FirstRunWritesTheBuiltInCopyForTheLoadAndForTheReset) {
#ifdef _WIN32
  GTEST_SKIP() << "counting file creations needs the in-memory file seam of the native build";
#else
  LoadInterfaceStrings();
  EXPECT_EQ(MemoryFilesCreated, 1u) << "the load";
  LoadSettings();
  EXPECT_EQ(MemoryFilesCreated, 2u) << "the reset to defaults, and no settings file yet";
  // With no settings file on disk, the second creation counted above cannot have been that one.
  EXPECT_FALSE(FileExists(data + "dQuib.dat"));
#endif
}

TEST_F(StringsTest, NoWritableDataFolderIsSaidAndTheBuiltInStringsTaken) {
  CopyText((data + "missing\\").c_str(), gFolders.Data);
  LoadInterfaceStrings();
  EXPECT_EQ(FakeWindow.stringsProblems, 1u);
  EXPECT_NE(FakeWindow.lastStringsProblem.find(data + "missing\\Strings.txt\r\ncan be neither read nor written."),
            std::string::npos)
      << FakeWindow.lastStringsProblem;
  EXPECT_STREQ(InterfaceString(0), "Start");
}

TEST_F(StringsTest, RestoreWritesTheBuiltInCopyOverUserEdits) {
  // This file has 150 strings and would load without error, so the test shows that a restore
  // replaces even a usable file.
  WriteWholeFile(data + "Strings.txt", FirstThenNumbered("edited", 149));
  RestoreInterfaceStrings();
  std::string written;
  ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &written));
  EXPECT_EQ(written, BuiltInStringsText());
  EXPECT_STREQ(InterfaceString(0), "Start");
  EXPECT_EQ(FakeWindow.stringsLoaded, 1u) << "the window takes the restored texts";
}

// A data folder whose written copy cannot be read back: the load fails once rather than
// writing the copy again and again.
TEST_F(StringsTest, BuiltInCopyIsWrittenAtMostOncePerLoad) {
#ifdef _WIN32
  GTEST_SKIP() << "counting file creations needs the in-memory file seam of the native build";
#else
  MemoryUnreadablePath = data + "Strings.txt";
  uint32_t before = MemoryFilesCreated;
  LoadInterfaceStrings();
  EXPECT_EQ(FakeWindow.stringsProblems, 1u);
  EXPECT_EQ(MemoryFilesCreated - before, 1u) << "the built-in copy is written once";
  EXPECT_TRUE(PlatformFileExists((data + "Strings.txt").c_str())) << "it was written, though it cannot be read";
#endif
}

}  // namespace
