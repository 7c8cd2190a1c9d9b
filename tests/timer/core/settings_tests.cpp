// The settings file: first run, classification, golden bytes, safe saving, sanitising.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "count.h"
#include "data_file.h"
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

// Stores the value lowest byte first, whatever the byte order of the machine: 0x123456 becomes 56
// 34 12 00. The string is not grown, so the four bytes from the offset must already exist. Offsets
// count from the start of the file, which is why callers add 8 for the magic to a record offset.
void PutWord(std::string* bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*bytes)[offset + i] = static_cast<char>(value >> (8 * i));
}

// The inverse of PutWord. Each char passes through uint8_t first, because a signed char such as
// 0xFF would otherwise widen to 0xFFFFFFFF and set all the higher bytes of the result.
uint32_t GetWord(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(static_cast<uint8_t>(bytes[offset + i])) << (8 * i);
  return value;
}

// Overwrites exactly as many bytes as the text and its terminator take, so the string keeps its
// length and every later offset stays valid. Bytes of a longer earlier text remain behind the
// terminator.
void PutText(std::string* bytes, size_t offset, const std::string& text) {
  bytes->replace(offset, text.size() + 1, text + '\0');
}

// Base of the settings fixtures. The path names the settings file inside the test's data folder,
// and tests that loop over cases call SetUp again themselves to begin each case afresh.
class SettingsTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    LoadInterfaceStrings();
    path = data + "dQuib.dat";
  }
  // A 3,008-byte file with the given magic and values that differ from every default.
  std::string MarkedFile(const std::string& magic) {
    // 8 bytes of magic and 3,000 of record. Fields not written below stay zero, which several
    // tests rely on: RepeatInterval and TimeUpText read as 0 and "" where their defaults are 1500
    // and "Quib Finished".
    std::string bytes(3008, '\0');
    // The magic must be eight characters long; any other length would shift every field after it.
    bytes.replace(0, 8, magic);
    PutWord(&bytes, 8 + 0x000, 0);             // RememberTimes (default 1)
    PutText(&bytes, 8 + 0x020, "C:\\alarm.wav");  // AlarmPath, kept by the defaults
    PutWord(&bytes, 8 + 0x530, 60000);         // PresetOne
    PutWord(&bytes, 8 + 0x7BC, 0x123456);      // CustomColours[0], kept
    PutWord(&bytes, 8 + 0x804, 77);            // RandomState, kept
    PutWord(&bytes, 8 + 0x814, 700);           // FontWeight
    PutWord(&bytes, 8 + 0x818, 1);             // FontStyle
    PutText(&bytes, 8 + 0x558, "Courier");     // FontName
    return bytes;
  }
  std::string path;
};

TEST_F(SettingsTest, FirstRunWelcomesOnceAndSavesTheDefaultsAtTheirOffsets) {
  FakeWindow.questionAnswer = 2;
  LoadSettings();
  EXPECT_EQ(FakeWindow.questionsShown, 1u);
  EXPECT_EQ(FakeWindow.lastQuestion,
            "Thanks for trying Quib. We hope you like it. To set advanced options right click on the main window, or press 'M'");
  EXPECT_EQ(FakeWindow.lastQuestionMode, SmallMessageMode) << "the welcome takes the small message font";
  EXPECT_EQ(FakeWindow.readMeOpened, 1u) << "the second answer opens the ReadMe";
  EXPECT_FALSE(FileExists(path)) << "nothing is written before the first save";

  // Eleven 32-bit words in the layout of the Win32 WINDOWPLACEMENT: length (11 * 4 = 44), flags,
  // show command, the minimised and maximised positions, then left, top, right and bottom.
  const int32_t placement[11] = {44, 0, 1, -1, -1, -1, -1, 100, 120, 500, 400};
  std::memcpy(FakeWindow.placement, placement, sizeof placement);
  SaveSettings();

  // The expected file, written from the offsets table.
  std::string expected(3008, '\0');
  expected.replace(0, 8, "QUIB1210");
  const struct {
    size_t offset;
    uint32_t value;
  } words[] = {
      {0x000, 1}, {0x004, 1}, {0x00C, 1}, {0x014, 1}, {0x280, 1}, {0x284, 1}, {0x4E0, 1}, {0x4E4, 1},
      {0x4F0, 1}, {0x4F4, 1}, {0x4FC, 2}, {0x52C, 50}, {0x530, 300000}, {0x534, 16200000},
      {0x538, 1089785800}, {0x550, 65}, {0x554, 1500}, {0x7B0, 100}, {0x7B4, 0xFFFFFF}, {0x7FC, 300000},
      {0x808, 1}, {0x814, 400},
  };
  // Words missing from the table stay zero in the expected file, so the comparison below also pins
  // every field whose default is zero and every unused byte.
  for (const auto& w : words) PutWord(&expected, 8 + w.offset, w.value);
  // The placement fills 0x500 to 0x52B, ending right before UpdateFrequency at 0x52C.
  for (int i = 0; i < 11; ++i) PutWord(&expected, 8 + 0x500 + 4 * i, static_cast<uint32_t>(placement[i]));
  PutText(&expected, 8 + 0x288, "Quib Finished");
  PutText(&expected, 8 + 0x3B4, "Quib 2.0 Released");
  PutText(&expected, 8 + 0x558, "Arial");

  std::string saved;
  ASSERT_TRUE(ReadWholeFile(path, &saved));
  ASSERT_EQ(saved.size(), 3008u);
  // Comparing byte by byte makes a failure name the first differing position. That position counts
  // the magic, so byte 1344 is record offset 1336, or 0x538.
  for (size_t i = 0; i < saved.size(); ++i) {
    ASSERT_EQ(static_cast<uint8_t>(saved[i]), static_cast<uint8_t>(expected[i])) << "byte " << i;
  }
  EXPECT_FALSE(FileExists(data + "dQuib.tmp")) << "the temporary file is gone";

  // The question counter runs on from the first load, so 1 means that this second load asked
  // nothing.
  LoadSettings();
  EXPECT_EQ(FakeWindow.questionsShown, 1u) << "no welcome once the file exists";
}

TEST_F(SettingsTest, ClassifiesByMagicAndVersion) {
  // AsRead takes the whole record and leaves the strings file alone. FontReset differs in putting
  // FontWeight and FontStyle back to 400 and 0, while the font name stays. Defaults resets the
  // fields that have a default but takes the kept ones from the file. Foreign takes nothing from
  // the file. All but AsRead rewrite the strings file.
  enum Outcome { AsRead, FontReset, Defaults, Foreign };
  const struct {
    std::string bytes;
    uint32_t code;
    Outcome outcome;
  } cases[] = {
      {MarkedFile("QUIB1210"), SettingsCurrent, AsRead},
      {MarkedFile("QUIB1120"), 120, AsRead},
      {MarkedFile("QUIB1999"), 999, AsRead},
      {MarkedFile("QUIB1110"), 110, FontReset},
      {MarkedFile("QUIB1099"), 99, Defaults},
      {MarkedFile("QUIB1000"), 0, Defaults},
      // ":" counts as the digit 10: version digits worth 1001 mean the record was not read.
      {MarkedFile("QUIB19:1"), SettingsForeign, Foreign},
      // Digits worth the code of a missing or a held file are foreign too.
      {MarkedFile("QUIB1-01"), SettingsForeign, Foreign},
      {MarkedFile("QUIB1-02"), SettingsForeign, Foreign},
      {MarkedFile("QUIB2210"), SettingsForeign, Foreign},
      {MarkedFile("quib1210"), SettingsForeign, Foreign},
      {MarkedFile("ZIP!1210"), SettingsForeign, Foreign},
      {"QUIB121", SettingsForeign, Foreign},
      {"QUIB", SettingsForeign, Foreign},
      {"", SettingsForeign, Foreign},
  };
  // The last three characters of the magic give the code, each worth its distance from '0': "120"
  // gives 120, "099" gives 99, and "9:1" gives 900 + 100 + 1 = 1001.
  for (const auto& c : cases) {
    // Without a fresh start the foreign cases would still find the AlarmPath and RandomState that
    // an earlier case loaded, where they expect "" and 0.
    SetUp();
    // The extra first line makes the file differ from the built-in text, so finding the two equal
    // afterwards proves that it was rewritten.
    WriteWholeFile(data + "Strings.txt", "edited\r\n" + std::string(BuiltInStringsText()));
    WriteWholeFile(path, c.bytes);
    std::string magic = c.bytes.substr(0, 8);
    EXPECT_EQ(ReadSettingsFile(), c.code) << magic;
    const bool read = c.outcome != Foreign;
    const bool defaults = c.outcome == Defaults || c.outcome == Foreign;
    EXPECT_EQ(uint32_t(gSettings.PresetOne), defaults ? 300000u : 60000u) << magic;
    EXPECT_EQ(uint32_t(gSettings.RememberTimes), defaults ? 1u : 0u) << magic;
    EXPECT_STREQ(gSettings.FontName, defaults ? "Arial" : "Courier") << magic;
    // 700 and 1 survive only in AsRead; FontReset and both kinds of default end at 400 and 0, so
    // these two lines tell FontReset from AsRead while FontName above tells it from Defaults.
    EXPECT_EQ(uint32_t(gSettings.FontWeight), c.outcome == AsRead ? 700u : 400u) << magic;
    EXPECT_EQ(uint32_t(gSettings.FontStyle), c.outcome == AsRead ? 1u : 0u) << magic;
    EXPECT_STREQ(gSettings.AlarmPath, read ? "C:\\alarm.wav" : "") << magic << ": kept fields keep the file's values";
    EXPECT_EQ(gSettings.CustomColours[0], read ? 0x123456u : 0u) << magic;
    EXPECT_EQ(uint32_t(gSettings.RandomState), read ? 77u : 0u) << magic;
    std::string strings;
    ASSERT_TRUE(ReadWholeFile(data + "Strings.txt", &strings));
    EXPECT_EQ(strings == BuiltInStringsText(), c.outcome != AsRead) << magic << ": the strings file is rewritten on reset";
  }
}

// What a file cut short holds is read; every field it does not hold whole takes its
// default, as for a missing file (a kept field keeps what the record held), and an
// UpdateFrequency of 0 read from it, a count thread that never waits, is not taken.
TEST_F(SettingsTest, AShortFileTakesTheDefaultsOfWhatItDoesNotHold) {
  const struct {
    uint32_t length;  // of the record part
    uint32_t updateFrequency;  // stored at 0x52C
    uint32_t rememberTimes, updateFrequencyLoaded, presetOne, fontWeight, randomState;
    const char* alarmPath;
    const char* fontName;
  } cases[] = {
      {0, 0, 1, 50, 300000, 400, 99, "", "Arial"},                  // only the magic
      {0x22, 0, 0, 50, 300000, 400, 99, "", "Arial"},               // a path cut before its end
      {0x100, 0, 0, 50, 300000, 400, 99, "C:\\alarm.wav", "Arial"},  // a path ended within
      {0x52E, 20, 0, 50, 300000, 400, 99, "C:\\alarm.wav", "Arial"}, // half of UpdateFrequency
      {0x530, 0, 0, 50, 300000, 400, 99, "C:\\alarm.wav", "Arial"},  // a stored 0 is not taken
      {0x530, 20, 0, 20, 300000, 400, 99, "C:\\alarm.wav", "Arial"}, // any other value is
      {0x55C, 0, 0, 50, 60000, 400, 99, "C:\\alarm.wav", "Arial"},   // a font name cut short
      {0x810, 0, 0, 50, 60000, 400, 77, "C:\\alarm.wav", "Courier"},
      {3000, 0, 0, 0, 60000, 700, 77, "C:\\alarm.wav", "Courier"},   // whole: a 0 keeps its meaning
  };
  for (const auto& c : cases) {
    SetUp();
    gSettings.PresetOne = 5555;  // what the record held: a field with a default does not keep it
    gSettings.RandomState = 99;  // a kept field does
    std::string bytes = MarkedFile("QUIB1210");
    // MarkedFile leaves this word 0, so each case stores its own value to tell a stored 0 from a
    // usable 20.
    PutWord(&bytes, 8 + 0x52C, c.updateFrequency);
    WriteWholeFile(path, bytes.substr(0, 8 + c.length));
    EXPECT_EQ(ReadSettingsFile(), SettingsCurrent) << c.length;
    EXPECT_EQ(uint32_t(gSettings.RememberTimes), c.rememberTimes) << c.length;
    EXPECT_EQ(uint32_t(gSettings.UpdateFrequency), c.updateFrequencyLoaded) << c.length;
    EXPECT_EQ(uint32_t(gSettings.PresetOne), c.presetOne) << c.length;
    EXPECT_EQ(uint32_t(gSettings.FontWeight), c.fontWeight) << c.length;
    EXPECT_EQ(uint32_t(gSettings.RandomState), c.randomState) << c.length;
    EXPECT_STREQ(gSettings.AlarmPath, c.alarmPath) << c.length;
    EXPECT_STREQ(gSettings.FontName, c.fontName) << c.length;
    // The word at 0x554 is a stored 0 and is whole from a length of 0x558. No case ends inside it,
    // so comparing with its start is enough; a new case of 0x555 to 0x557 would need a stricter
    // test.
    EXPECT_EQ(uint32_t(gSettings.RepeatInterval), c.length > 0x554 ? 0u : 1500u) << c.length;
    // The file holds an empty text here, complete with its single zero byte, so one byte past
    // 0x288 already replaces the default.
    EXPECT_STREQ(gSettings.TimeUpText, c.length > 0x288 ? "" : "Quib Finished") << c.length;
  }
}

TEST_F(SettingsTest, AFileReadElsewhereAtStartUpIsReadAlongside) {
  WriteWholeFile(path, MarkedFile("QUIB1210"));
  // Another timer starting at the same moment reads it too.
  PlatformFile reader = PlatformOpenFile(path.c_str(), FileReadShared);
  ASSERT_NE(reader, nullptr);
  LoadSettings();
  PlatformCloseFile(reader);
  EXPECT_EQ(FakeWindow.questionsShown, 0u);
  EXPECT_EQ(FakePauses, 0u) << "read at once";
  EXPECT_EQ(uint32_t(gSettings.PresetOne), 60000u);
}

TEST_F(SettingsTest, AFileHeldAtStartUpIsReadOnceFreeAndNeverReplacedWhileHeld) {
  const std::string marked = MarkedFile("QUIB1210");
  // With 4 the file comes free during the retries and the load succeeds. With 0 it stays held
  // until ReleaseHeldFile, so the load runs out of tries and falls back to the defaults.
  for (uint32_t releaseAfter : {4u, 0u}) {
    SetUp();  // a fresh core and folders for each case
    WriteWholeFile(path, marked);
    const std::string strings = data + "Strings.txt";
    const std::string ownStrings = "The user's own translation\r\n";
    WriteWholeFile(strings, ownStrings);
    HoldFile(path, releaseAfter);
    LoadSettings();
    EXPECT_EQ(FakeWindow.questionsShown, 0u) << "a file that is there is no first run";
    std::string stringsAfter;
    ASSERT_TRUE(ReadWholeFile(strings, &stringsAfter));
    EXPECT_TRUE(stringsAfter == ownStrings) << "the strings file is left as the user made it";
    if (releaseAfter != 0) {
      EXPECT_EQ(FakePauses, releaseAfter);
      EXPECT_EQ(uint32_t(gSettings.PresetOne), 60000u) << "read once the other program let go of it";
      continue;
    }
    // A pause lies between two tries and none follows the last, so N tries make N - 1 pauses.
    EXPECT_EQ(FakePauses, ReplaceAttempts - 1) << "tried as often as a write";
    EXPECT_EQ(uint32_t(gSettings.PresetOne), 300000u) << "the defaults, in memory";
    EXPECT_STREQ(gSettings.FontName, "Arial");
    // Letting go of the file before saving shows that the saves hold back because the load failed,
    // not because the file is still locked.
    ReleaseHeldFile();
    // The run's own changes, saved as the options sheet and the exit save them, stay in memory.
    gSettings.PresetOne = 120000;
    // Saving twice checks that the first save does not lift the restriction for the next one.
    SaveSettings();
    SaveSettings();
    std::string after;
    ASSERT_TRUE(ReadWholeFile(path, &after));
    EXPECT_TRUE(after == marked) << "the file it could not read is left as it was";
    EXPECT_FALSE(FileExists(data + "dQuib.tmp"));
    EXPECT_EQ(uint32_t(gSettings.PresetOne), 120000u);
  }
}

// Fills every text field to its last byte with no terminator and gives the choice words values
// outside their range, then looks at the loaded record rather than at single fields.
TEST_F(SettingsTest, LoadEndsEveryTextWithinItsWidthAndBoundsEveryChoice) {
  std::string bytes = MarkedFile("QUIB1210");
  const struct {
    size_t offset, width;
  } texts[] = {{0x020, 600}, {0x288, 300}, {0x3B4, 300}, {0x558, 600}, {0x834, 600}, {0xA94, 292}};
  for (const auto& t : texts) bytes.replace(8 + t.offset, t.width, std::string(t.width, 'A'));
  // Out-of-range choices come back as their defaults, as 5 at 0x4FC becomes 2. Colours keep their
  // low 24 bits instead: 0xFF123456 becomes 0x123456, and 0x01000000 becomes 0. 0x7BC + 60 is the
  // sixteenth custom colour.
  const struct {
    size_t offset;
    uint32_t stored, loaded;
  } words[] = {
      {0x004, 7, 1},           {0x00C, 3, 1},          {0x27C, 2, 0},       {0x280, 5, 1},
      {0x4FC, 5, 2},           {0x53C, 2, 0},          {0x540, 4, 0},       {0x7B0, 0x7FFFFFFF, 100},
      {0x7B4, 0xFF123456, 0x123456}, {0x7B8, 0x01000000, 0}, {0x7BC + 60, 0xFFFFFFFF, 0xFFFFFF},
      // harmless values stay as stored
      {0x52C, 0, 0},           {0x550, 300, 300},      {0x554, 1, 1},       {0x278, 1, 1},
      {0x800, 9, 9},           {0x818, 0xFFFFFF01, 0xFFFFFF01},
  };
  for (const auto& w : words) PutWord(&bytes, 8 + w.offset, w.stored);
  WriteWholeFile(path, bytes);
  EXPECT_EQ(ReadSettingsFile(), SettingsCurrent);

  // The image is the record without the magic, so offsets are used here without the 8 that file
  // offsets need.
  uint8_t image[3000];
  CopySettingsImage(image);
  std::string loaded(reinterpret_cast<char*>(image), sizeof image);
  for (const auto& t : texts) {
    // The first zero must sit in the field's last byte, at 599 for a width of 600. If there is no
    // zero at all, find returns npos and the comparison fails as well.
    EXPECT_EQ(loaded.find('\0', t.offset) - t.offset, t.width - 1) << "text at " << t.offset;
  }
  for (const auto& w : words) EXPECT_EQ(GetWord(loaded, w.offset), w.loaded) << "word at " << w.offset;
}

// A placement is kept or cleared as a whole. Negative corners, as with a window partly off the
// screen, are accepted, while a wrong length, an unknown show command, an empty or reversed
// rectangle, or a coordinate of extreme size clears all eleven words.
TEST_F(SettingsTest, UnusablePlacementsAreClearedUsableOnesKept) {
  const struct {
    int32_t placement[11];
    bool kept;
  } cases[] = {
      {{44, 0, 1, -1, -1, -1, -1, 100, 120, 500, 400}, true},
      {{44, 2, 3, -32000, -32000, -8, -8, -50, -50, 30000, 20000}, true},
      {{0, 0, 1, -1, -1, -1, -1, 100, 120, 500, 400}, false},
      {{44, 0, 99, -1, -1, -1, -1, 100, 120, 500, 400}, false},
      {{44, 0, 1, -1, -1, -1, -1, 500, 120, 100, 400}, false},
      {{44, 0, 1, -1, -1, -1, -1, 100, 400, 500, 120}, false},
      {{44, 0, 1, -1, -1, -1, -1, 100, 120, 100, 400}, false},  // no width
      {{44, 0, 1, -1, -1, -1, -1, 100, 120, 500, 120}, false},  // no height
      {{44, 0, 1, -1, -1, -1, -1, 100, 120, 2000000000, 400}, false},
      {{44, 0, 1, -2147483647 - 1, -1, -1, -1, 100, 120, 500, 400}, false},
  };
  for (const auto& c : cases) {
    std::string bytes = MarkedFile("QUIB1210");
    for (int i = 0; i < 11; ++i) PutWord(&bytes, 8 + 0x500 + 4 * i, static_cast<uint32_t>(c.placement[i]));
    WriteWholeFile(path, bytes);
    ReadSettingsFile();
    const int32_t zero[11] = {};
    // Compares all 44 bytes, so a placement that was only partly cleared or adjusted fails too.
    EXPECT_EQ(std::memcmp(gSettings.WindowPlacement, c.kept ? c.placement : zero, sizeof zero), 0)
        << "placement with length " << c.placement[0] << ", show " << c.placement[2] << ", right " << c.placement[9]
        << ", bottom " << c.placement[10];
  }
}

// Puts a file with marked values on disk and the defaults in memory, so the two outcomes of a save
// can be told apart: PresetOne reads 60000 in the old file and 300000 in a new one.
class SaveTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    old = MarkedFile("QUIB1210");
    WriteWholeFile(path, old);
    ApplyDefaults();
  }
  // An ASSERT inside a helper returns only from the helper, so the calling test carries on after a
  // failed read.
  void ExpectOldFileKept(const char* why) {
    std::string now;
    ASSERT_TRUE(ReadWholeFile(path, &now)) << why;
    EXPECT_EQ(now, old) << why;
  }
  std::string old;
};

TEST_F(SaveTest, ReplacesTheOldFileWhole) {
  SaveSettings();
  std::string now;
  ASSERT_TRUE(ReadWholeFile(path, &now));
  EXPECT_EQ(now.size(), 3008u);
  EXPECT_EQ(now.substr(0, 8), "QUIB1210");
  EXPECT_EQ(GetWord(now, 8 + 0x530), 300000u);
  EXPECT_FALSE(FileExists(data + "dQuib.tmp"));
}

TEST_F(SaveTest, AHeldTemporaryFileLeavesTheOldFile) {
  WriteWholeFile(data + "dQuib.tmp", "someone else's");
  // The exclusive handle stays open across the save, so the temporary file cannot be created or
  // replaced. It is closed before the settings file is checked.
  PlatformFile held = PlatformOpenFile((data + "dQuib.tmp").c_str(), FileReadExclusive);
  ASSERT_NE(held, nullptr);
  SaveSettings();
  PlatformCloseFile(held);
  ExpectOldFileKept("the temporary file could not be created");
}

TEST_F(SaveTest, AHeldSettingsFileIsNotReplacedAndNoTemporaryStays) {
  PlatformFile held = PlatformOpenFile(path.c_str(), FileReadExclusive);
  ASSERT_NE(held, nullptr);
  SaveSettings();
  // The handle must be closed before the check, because an exclusive reader would keep
  // ReadWholeFile out as well.
  PlatformCloseFile(held);
  ExpectOldFileKept("the move over a held file fails");
  EXPECT_FALSE(FileExists(data + "dQuib.tmp"));
  EXPECT_EQ(FakePauses, ReplaceAttempts - 1) << "the move is tried again for a while first";
}

// Another program that reads the settings file for a moment (a virus scanner, a backup)
// does not cost the save: the move is tried again until the file is free.
PlatformFile ReaderOfTheFile;
TEST_F(SaveTest, ASettingsFileReadElsewhereForAMomentIsReplacedOnceFree) {
  ReaderOfTheFile = PlatformOpenFile(path.c_str(), FileReadShared);
  ASSERT_NE(ReaderOfTheFile, nullptr);
  // The lambda captures nothing and reaches the handle through the variable at namespace scope.
  // Testing for exactly 2 closes the handle once, even if more pauses followed. The third try then
  // finds the file free.
  FakePauseHook = [] {
    if (FakePauses == 2) PlatformCloseFile(ReaderOfTheFile);
  };
  SaveSettings();
  EXPECT_EQ(FakePauses, 2u) << "replaced at the first try after the reader let go";
  std::string now;
  ASSERT_TRUE(ReadWholeFile(path, &now));
  EXPECT_EQ(now.size(), 3008u);
  EXPECT_EQ(GetWord(now, 8 + 0x530), 300000u) << "the saved settings, not the old file";
  EXPECT_FALSE(FileExists(data + "dQuib.tmp"));
}

TEST_F(SaveTest, AFullDiskLeavesTheOldFile) {
#ifdef _WIN32
  GTEST_SKIP() << "a disk that runs full mid-write needs the in-memory file seam of the native build";
#else
  // Well below the 3,008 bytes of a full file, so the disk fills in the middle of the write.
  MemoryBytesBeforeDiskFull = 1000;
  SaveSettings();
  // The limit is a global of the in-memory files, so it is lifted again before anything else
  // writes.
  MemoryBytesBeforeDiskFull = ~0u;
  ExpectOldFileKept("the write stopped after 1,000 bytes");
  EXPECT_FALSE(FileExists(data + "dQuib.tmp"));
#endif
}

TEST_F(SaveTest, AMissingFolderSavesNothing) {
  // Only the folder setting moves; path still names the file in the original folder, which is how
  // the last check can see that the save did not fall back to it. The folder text ends in a
  // backslash because the file name is appended directly.
  CopyText((data + "missing\\").c_str(), gFolders.Data);
  SaveSettings();
  EXPECT_FALSE(FileExists(data + "missing\\dQuib.dat"));
  ExpectOldFileKept("another folder was asked for");
}

TEST_F(SaveTest, CommandLineTimeUpTextIsNotSaved) {
  CopyText("Quib Finished", gSettings.StoredTimeUpText);
  CopyText("Tea is ready", gSettings.TimeUpText);
  // With this flag set, the save writes StoredTimeUpText into the file's field and leaves
  // TimeUpText, the text given for this run, as it is in memory.
  gCount.TimeUpTextOverride = 1;
  SaveSettings();
  std::string now;
  ASSERT_TRUE(ReadWholeFile(path, &now));
  EXPECT_STREQ(now.c_str() + 8 + 0x288, "Quib Finished");
  EXPECT_STREQ(gSettings.TimeUpText, "Tea is ready") << "the run keeps its own text";
}

// The first save records the normal window. The second comes with the window minimised and other
// coordinates, 99 and 199, which must not reach the file.
TEST_F(SaveTest, MinimisedSaveKeepsTheLastNormalPlacement) {
  const int32_t first[11] = {44, 0, 1, 0, 0, 0, 0, 10, 20, 300, 200};
  const int32_t later[11] = {44, 0, 2, 0, 0, 0, 0, 99, 99, 199, 199};
  std::memcpy(FakeWindow.placement, first, sizeof first);
  SaveSettings();
  std::memcpy(FakeWindow.placement, later, sizeof later);
  FakeWindow.state = WindowMinimised;
  SaveSettings();
  std::string now;
  ASSERT_TRUE(ReadWholeFile(path, &now));
  // Words 7 and 9 of the placement are left and right, at 0x51C and 0x524.
  EXPECT_EQ(GetWord(now, 8 + 0x500 + 4 * 7), 10u);
  EXPECT_EQ(GetWord(now, 8 + 0x500 + 4 * 9), 300u);
}

// The file seam's open modes, the same natively and on the Win32 file API.
// The texts: the fields hold the ANSI code page (Latin-1 natively, 1252 under Wine, alike
// for these letters), as every earlier version wrote and read them; a text the code page
// cannot hold is kept whole behind the record.
class SettingsTextsTest : public SettingsTest {
 protected:
  // Uses EXPECT because gtest's ASSERT macros need a function that returns void. A failed read
  // therefore gives back an empty or partial string and the test goes on.
  std::string Saved() {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, &bytes));
    return bytes;
  }
  // Clears the whole record before reading, so a text found afterwards must have come from the
  // file and not from what the test had set in memory.
  void Reload() {
    const uint8_t zero[sizeof(SettingsBlock)] = {};
    StoreSettingsImage(zero);
    ASSERT_EQ(ReadSettingsFile(), SettingsCurrent);
  }
};

TEST_F(SettingsTextsTest, AnEarlierVersionsAnsiTextsReadAndSaveAsTheyWere) {
  std::string file = MarkedFile("QUIB1210");
  // A hex escape takes in every hex digit that follows it, so these literals only work because the
  // next character is never 0-9 or a-f; a text that breaks this needs its literal split.
  PutText(&file, 8 + 0x020, "C:\\M\xFAsica\\al\xE9rte.wav");  // "C:\Música\alérte.wav" in the code page
  PutText(&file, 8 + 0x288, "Caf\xE9 pr\xEAt");
  WriteWholeFile(path, file);
  Reload();
  EXPECT_STREQ(gSettings.AlarmPath, "C:\\Música\\alérte.wav");
  EXPECT_STREQ(gSettings.TimeUpText, "Café prêt");
  EXPECT_STREQ(gSettings.FontName, "Courier");
  SaveSettings();
  std::string saved = Saved();
  EXPECT_STREQ(saved.c_str() + 8 + 0x020, "C:\\M\xFAsica\\al\xE9rte.wav") << "the bytes an earlier version reads";
  EXPECT_STREQ(saved.c_str() + 8 + 0x288, "Caf\xE9 pr\xEAt");
  EXPECT_EQ(saved.substr(8 + 0x530, 4), file.substr(8 + 0x530, 4)) << "the words as they were";
  Reload();
  EXPECT_STREQ(gSettings.AlarmPath, "C:\\Música\\alérte.wav");
}

// Goes through three stages: ASCII texts add no trailer, texts outside the code page add one, and
// a record edited behind the trailer's back makes the trailer void.
TEST_F(SettingsTextsTest, ATextTheCodePageLacksIsKeptWholeBehindTheRecord) {
  ApplyDefaults();
  SaveSettings();
  EXPECT_EQ(Saved().size(), 3008u) << "plain ASCII texts: the file of earlier versions, nothing behind it";
  const char* path8 = "C:\\users\\王小明\\Music\\鐘 Иван.wav";
  CopyText(path8, gSettings.AlarmPath);
  CopyText("Чай готов", gSettings.TimeUpText);
  CopyText("MS 明朝", gSettings.FontName);
  SaveSettings();
  std::string saved = Saved();
  EXPECT_GT(saved.size(), 3008u);
  EXPECT_EQ(saved.substr(3008, 8), "QUIBUTF8");
  EXPECT_STREQ(saved.c_str() + 8 + 0x020, "C:\\users\\???\\Music\\? ????.wav") << "what an earlier version sees";
  EXPECT_STREQ(saved.c_str() + 8 + 0x288, "??? ?????");
  Reload();
  EXPECT_STREQ(gSettings.AlarmPath, path8) << "read back whole";
  EXPECT_STREQ(gSettings.TimeUpText, "Чай готов");
  EXPECT_STREQ(gSettings.FontName, "MS 明朝");
  EXPECT_STREQ(gSettings.HeaderText, "Quib 2.0 Released");

  // A record changed by another program since (one that kept the trailer): its fields win.
  PutText(&saved, 8 + 0x020, "C:\\Windows\\Media\\ding.wav");
  WriteWholeFile(path, saved);
  Reload();
  EXPECT_STREQ(gSettings.AlarmPath, "C:\\Windows\\Media\\ding.wav");
  EXPECT_STREQ(gSettings.TimeUpText, "??? ?????");
}

TEST_F(SettingsTextsTest, ADamagedOrOutdatedTrailerGivesWayToTheFields) {
  CopyText("Чай", gSettings.TimeUpText);
  SaveSettings();
  const std::string good = Saved();
  // The marker and the record's check, then the six texts: "", "Чай", "", "", "", "".
  ASSERT_EQ(good.size(), 3008u + 12 + 1 + 7 + 4);
  // Start of "Чай" in the trailer. Cutting at text + 3 splits its second letter, and 300 letters
  // leave no room for the terminator in a field 300 bytes wide. Position 3016 in the cases is the
  // first byte of the check.
  const size_t text = 3008 + 12 + 1;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no marker", std::string(good).replace(3008, 8, "QUIBUTF9")},
      {"a record changed since", std::string(good).replace(8 + 0x530, 1, "\x01")},
      {"another check", std::string(good).replace(3016, 1, "\x00", 1)},
      {"not UTF-8", std::string(good).replace(text, 1, "\xFF")},
      {"cut short", good.substr(0, text + 3)},
      {"too long for its field", good.substr(0, text) + std::string(300, 'x') + std::string(5, '\0')},
  };
  for (const auto& c : cases) {
    WriteWholeFile(path, c.bytes);
    Reload();
    EXPECT_STREQ(gSettings.TimeUpText, "???") << c.name << ": the field's own text";
  }
  // The undamaged bytes must still load whole, which shows that the fallbacks above came from the
  // damage and not from the way the test writes and reloads.
  WriteWholeFile(path, good);
  Reload();
  EXPECT_STREQ(gSettings.TimeUpText, "Чай");
}

TEST_F(CoreTest, FileSeamOpenModesAndSharing) {
  std::string file = data + "modes.bin";
  EXPECT_EQ(PlatformOpenFile(file.c_str(), FileReadExclusive), nullptr) << "only if it exists";
  EXPECT_EQ(PlatformOpenFile(file.c_str(), FileReadShared), nullptr) << "only if it exists";
  WriteWholeFile(file, "first contents");
  // The second text is shorter than the first, so any leftover of the old contents would show at
  // the end.
  WriteWholeFile(file, "second");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, &bytes));
  EXPECT_EQ(bytes, "second") << "create replaces the contents";

  PlatformFile shared = PlatformOpenFile(file.c_str(), FileReadShared);
  ASSERT_NE(shared, nullptr);
  PlatformFile alsoShared = PlatformOpenFile(file.c_str(), FileReadShared);
  // Only an EXPECT, so the test goes on without this handle; that is why its close below is
  // guarded.
  EXPECT_NE(alsoShared, nullptr) << "two shared readers";
  EXPECT_EQ(PlatformOpenFile(file.c_str(), FileReadExclusive), nullptr) << "no exclusive read beside a reader";
  EXPECT_EQ(PlatformOpenFile(file.c_str(), FileCreate), nullptr) << "no replacing beside a reader";
  // Both shared readers have to be closed, or the exclusive open that follows would be refused.
  PlatformCloseFile(shared);
  if (alsoShared != nullptr) PlatformCloseFile(alsoShared);

  PlatformFile exclusive = PlatformOpenFile(file.c_str(), FileReadExclusive);
  ASSERT_NE(exclusive, nullptr);
  EXPECT_EQ(PlatformOpenFile(file.c_str(), FileReadShared), nullptr) << "an exclusive reader shares nothing";
  char buffer[16] = {};
  // The buffer is larger than the file, so the count returned is the 6 bytes of "second" and the
  // next read finds nothing.
  EXPECT_EQ(PlatformReadFile(exclusive, buffer, sizeof buffer), 6u);
  EXPECT_EQ(PlatformReadFile(exclusive, buffer, sizeof buffer), 0u) << "end of file";
  EXPECT_FALSE(PlatformWriteFile(exclusive, "x", 1)) << "a read handle does not write";
  PlatformCloseFile(exclusive);

  std::string other = data + "other.bin";
  WriteWholeFile(other, "replacement");
  // The source comes first and the destination second; the destination already exists and is
  // overwritten.
  EXPECT_TRUE(PlatformReplaceFile(other.c_str(), file.c_str()));
  ASSERT_TRUE(ReadWholeFile(file, &bytes));
  EXPECT_EQ(bytes, "replacement");
  EXPECT_FALSE(FileExists(other)) << "moved, not copied";
  EXPECT_FALSE(PlatformReplaceFile(other.c_str(), file.c_str())) << "nothing left to move";
  // Succeeds only if the file is still there, so it also shows that the failed move above did not
  // remove its destination. The second delete then finds nothing.
  EXPECT_TRUE(PlatformDeleteFile(file.c_str()));
  EXPECT_FALSE(PlatformDeleteFile(file.c_str()));
}

}  // namespace
