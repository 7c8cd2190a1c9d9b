// The interface strings: the line parser, the choice of file and the built-in copy.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "folders.h"
#include "interface_strings.h"
#include "platform.h"
#include "settings.h"
#include "test_support.h"
#include "text.h"
#ifndef _WIN32
#include "fakes/memory_files.h"
#endif

namespace {

uint32_t Parse(const std::string& bytes) {
  StringsReader reader{};
  ReadStringsBytes(&reader, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  return reader.filled;
}

// count lines "s0", "s1", ... each ended by CR LF.
std::string NumberedLines(uint32_t count) {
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
      {"LF anywhere", "a\nb\r\nc\nd\n\r", 2, "ab", "cd"},
      {"LF only", "ab\ncd\n", 0, "", ""},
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

TEST_F(StringsTest, BuiltInCopyShapeAndSlots) {
  std::string text = BuiltInStringsText();
  EXPECT_EQ(text.substr(text.size() - 6), "\r\naaaa") << "no break after slot 151";
  uint32_t breaks = 0;
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++breaks;
  EXPECT_EQ(breaks, 151u) << "152 lines";
  EXPECT_EQ(text.find('\n', 0) , text.find("\r\n") + 1) << "every LF follows a CR";
  EXPECT_EQ(Parse(text), 151u);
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
  for (uint32_t slot : {35u, 53u, 81u}) {
    EXPECT_GE(TextLength(InterfaceString(slot)), 2u) << "slot " << slot;
    EXPECT_LE(TextLength(InterfaceString(slot)), 49u) << "slot " << slot;
  }
}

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
  earlier.replace(earlier.find("Start"), 5, "Begin");
  WriteWholeFile(data + "Strings.txt", earlier);
  LoadInterfaceStrings();
  EXPECT_STREQ(InterfaceString(0), "Begin") << "the file is read as it stands";
  EXPECT_STREQ(InterfaceString(147), "END OF NEEDED STUFF");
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

TEST_F(StringsTest, TooFewStringsAreAStringFileError) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"149 strings", NumberedLines(149)},
      {"150th unterminated", NumberedLines(149) + "s149"},
      {"LF-only breaks", [] {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "ab\n";
         return text;
       }()},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    WriteWholeFile(data + "Strings.txt", c.bytes);
    WriteWholeFile(program + "Strings.txt", BuiltInStringsText());
    EXPECT_THROW(LoadInterfaceStrings(), StringFileError) << c.name << ": no fallback to the program folder";
  }
  EXPECT_EQ(FakeWindow.stringsLoaded, 0u) << "a failed load hands the window nothing";
}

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
  const struct {
    const char* name;
    void (*operation)();
  } cases[] = {{"load", LoadInterfaceStrings}, {"restore", RestoreInterfaceStrings}};
  for (const auto& c : cases) {
    std::string mine = FirstThenNumbered("mine", 149);
    WriteWholeFile(data + "Strings.txt", mine);
    WriteWholeFile(program + "Strings.txt", FirstThenNumbered("program", 149));
    PlatformFile held = PlatformOpenFile((data + "Strings.txt").c_str(), FileReadExclusive);
    ASSERT_NE(held, nullptr);
    c.operation();
    PlatformCloseFile(held);
    EXPECT_STREQ(InterfaceString(0), "program") << c.name;
    std::string after;
    ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &after));
    EXPECT_EQ(after, mine) << c.name << ": the held data-folder file is not replaced";
  }
}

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
  EXPECT_FALSE(FileExists(data + "dQuib.dat"));
#endif
}

TEST_F(StringsTest, NoWritableDataFolderIsAStringFileError) {
  CopyText((data + "missing\\").c_str(), gFolders.Data);
  EXPECT_THROW(LoadInterfaceStrings(), StringFileError);
}

TEST_F(StringsTest, RestoreWritesTheBuiltInCopyOverUserEdits) {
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
  EXPECT_THROW(LoadInterfaceStrings(), StringFileError);
  EXPECT_EQ(MemoryFilesCreated - before, 1u) << "the built-in copy is written once";
  EXPECT_TRUE(FileExists(data + "Strings.txt"));
#endif
}

}  // namespace
