// The uninstall log: the writer's bytes, the reader's fields and its refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "golden.h"
#include "setup/format/memory_file.h"
#include "setup/format/names.h"
#include "setup/format/uninstall_log.h"

namespace {

// One log shared by the tests of this file. A read or a test overwrites what the one before left,
// so fields have to be checked before the next Read, and a test that fills the log by hand clears
// it first.
UninstallLog& Log() {
  static UninstallLog log;
  return log;
}

// Returns the reader's result and leaves the fields in Log(), where they outlive the memory file
// that is destroyed here.
uint32_t Read(const std::vector<uint8_t>& bytes) {
  MemoryFile file;
  file.Bytes = bytes;
  return ReadUninstallLog(MemoryFileAccess(&file), &Log());
}

TEST(UninstallLog, AnInstallOfTheHandMadePackageWritesTheHandMadeLog) {
  static PackageInfo package;
  // An ASSERT, because the log prepared below would mean nothing if the package had not been read.
  ASSERT_EQ(ReadGoldenPackage(&package), PackageOk);
  PrepareUninstallLog(package, "C:\\Quib\\", &Log());
  MemoryFile file;
  ASSERT_TRUE(WriteUninstallLog(MemoryFileAccess(&file), Log()));
  // Comparing all the bytes also covers what the reader's fields do not show, such as the constant
  // "01" at offset 16.
  EXPECT_EQ(file.Bytes, GoldenLog());
}

TEST(UninstallLog, ReadsEveryFieldOfTheHandMadeLog) {
  ASSERT_EQ(Read(GoldenLog()), LogOk);
  UninstallLog& log = Log();
  // The four decimal digits at offsets 4 to 7, "0087", become the number 87.
  EXPECT_EQ(log.Version, 87u);
  EXPECT_STREQ(log.ProgramName, "Quib");
  EXPECT_STREQ(log.InstallFolder, "C:\\Quib\\");
  EXPECT_STREQ(log.RunAtUninstall.File, "notepad.exe");
  EXPECT_STREQ(log.RunAtUninstall.Parameters, "x");
  EXPECT_EQ(log.FileCount, 2u);
  EXPECT_STREQ(log.FileNames[0], "a.txt");
  EXPECT_STREQ(log.FileNames[1], "ReadMe.htm");
  EXPECT_EQ(log.RegistryCleanup.Present, 1u);
  EXPECT_EQ(log.RegistryCleanup.RootKey, 0x80000001u);
  EXPECT_STREQ(log.RegistryCleanup.KeyPath, "Soft");
  EXPECT_STREQ(log.RegistryCleanup.ValueName, "V");
}

TEST(UninstallLog, ALogOfVersion66OrLessHasNoRunAtUninstallBlock) {
  // The golden log without its run-at-uninstall bytes (offsets 29 to 44).
  std::vector<uint8_t> old = GoldenLog();
  // The end of the range is exclusive, so 16 bytes go: two lengths of 2 bytes, the 11 of
  // notepad.exe and the 1 of x. The file count then follows the folder directly.
  old.erase(old.begin() + 29, old.begin() + 45);
  for (const char* digits : {"0066", "0001", "0000"}) {
    // Copies the four digits without the literal's zero, which would overwrite the U at offset 8.
    std::memcpy(&old[4], digits, 4);
    ASSERT_EQ(Read(old), LogOk) << digits;
    // Log() may still hold notepad.exe from an earlier read, so the length has to be 0 after a
    // read that finds no such block.
    EXPECT_EQ(Log().RunAtUninstall.FileLength, 0u) << digits;
    EXPECT_EQ(Log().FileCount, 2u) << digits;
    EXPECT_STREQ(Log().FileNames[1], "ReadMe.htm") << digits;
    EXPECT_STREQ(Log().RegistryCleanup.ValueName, "V") << digits;
  }
  std::vector<uint8_t> version67 = GoldenLog();
  std::memcpy(&version67[4], "0067", 4);
  ASSERT_EQ(Read(version67), LogOk);
  EXPECT_STREQ(Log().RunAtUninstall.File, "notepad.exe") << "above 66 the block is read";
}

TEST(UninstallLog, RefusesALogCutShortAtAnyPoint) {
  // Runs from an empty file to 80 bytes, one short of the whole. The last cut loses only the V,
  // the single byte of the registry value name.
  for (uint32_t length = 0; length < GoldenLogSize; length++) {
    std::vector<uint8_t> bytes = ToBytes(GoldenLogBytes, length);
    EXPECT_EQ(Read(bytes), LogDamaged) << "cut to " << length << " bytes";
  }
}

// The caller supplies the ending zero, so a name can be given as raw bytes. The offsets are those
// of the untouched golden log, and a name of another length shifts all that follows: "..\0" has 3
// bytes in place of 5, which moves the folder from 18 to 16. SetFolder would then write to the
// wrong place.
void SetName(std::vector<uint8_t>& b, const std::string& withZero) {
  PutWord16(b, 9, static_cast<uint32_t>(withZero.size()));
  Splice(b, 11, 5, withZero);
}

// The stored length counts the zero: "C:\Quib\" has 8 characters and is stored as 9, the number of
// bytes replaced at offset 20. A folder of another length moves the later fields, so changes to
// those by offset have to come first.
void SetFolder(std::vector<uint8_t>& b, const std::string& folder) {
  PutWord16(b, 18, static_cast<uint32_t>(folder.size() + 1));
  Splice(b, 20, 9, folder + std::string(1, '\0'));
}

TEST(UninstallLog, RefusesEachDamage) {
  // LogDamaged stands for a broken layout, the other two results for a well-formed field with
  // unusable text. So a name of length 0 is damaged, as it lacks even its zero, while a name of
  // length 1 holding just the zero is a bad program name. Lengths of 601 with the zero counted and
  // 600 without it both mean 600 characters or more to hold with a terminator.
  const Damage damages[] = {
      {"version not digits", [](auto& b) { b[6] = 'x'; }, LogDamaged},
      {"name length 0", [](auto& b) { PutWord16(b, 9, 0); }, LogDamaged},
      {"name length 601", [](auto& b) { PutWord16(b, 9, 601); }, LogDamaged},
      {"name without its zero", [](auto& b) { b[15] = 'x'; }, LogDamaged},
      {"name with a zero inside", [](auto& b) { b[12] = 0; }, LogDamaged},
      {"folder length 601", [](auto& b) { PutWord16(b, 18, 601); }, LogDamaged},
      {"folder without its zero", [](auto& b) { b[28] = 'x'; }, LogDamaged},
      {"run file of 600", [](auto& b) { PutWord16(b, 29, 600); }, LogDamaged},
      {"16 file names", [](auto& b) { PutWord16(b, 45, 16); }, LogDamaged},
      {"file name of 600", [](auto& b) { PutWord16(b, 47, 600); }, LogDamaged},
      {"registry root not predefined", [](auto& b) { PutWord32(b, 68, 0x12345678); }, LogDamaged},
      {"registry value of 600", [](auto& b) { PutWord16(b, 78, 600); }, LogDamaged},
      {"program name ..", [](auto& b) { SetName(b, std::string("..\0", 3)); }, LogProgramNameBad},
      {"empty program name", [](auto& b) { SetName(b, std::string("\0", 1)); }, LogProgramNameBad},
      {"program name a\\b", [](auto& b) { SetName(b, std::string("a\\b\0", 4)); }, LogProgramNameBad},
      {"relative folder", [](auto& b) { SetFolder(b, "Quib\\"); }, LogInstallFolderBad},
      {"folder with ..", [](auto& b) { SetFolder(b, "C:\\Quib\\..\\"); }, LogInstallFolderBad},
      {"folder with .", [](auto& b) { SetFolder(b, "C:\\.\\Quib\\"); }, LogInstallFolderBad},
      {"folder without backslash", [](auto& b) { SetFolder(b, "C:\\Quib"); }, LogInstallFolderBad},
      {"device folder", [](auto& b) { SetFolder(b, "\\\\.\\C:\\"); }, LogInstallFolderBad},
      {"empty folder", [](auto& b) { SetFolder(b, ""); }, LogInstallFolderBad},
  };
  for (const Damage& damage : damages) {
    // A fresh copy for each row, because the changes use golden offsets and must not add up.
    std::vector<uint8_t> bytes = GoldenLog();
    damage.Change(bytes);
    uint32_t result = Read(bytes);
    EXPECT_EQ(result, damage.Expected) << damage.What << ": got \"" << UninstallLogResultText(result) << "\"";
  }
}

TEST(UninstallLog, FileNamesThatAreNotPlainAreKeptForUninstallToPassOver) {
  std::vector<uint8_t> bytes = GoldenLog();
  // Both replacements keep the old lengths, 5 and 10, so the offsets 54 and 56 still point at the
  // second name.
  PutWord16(bytes, 47, 5);
  Splice(bytes, 49, 5, "..\\ab");
  PutWord16(bytes, 54, 10);
  // The explicit size 10 carries the inner zero into the string; without it the text would end at
  // "Read". Cut there, the name would be a plain one for a different file, whereas the empty name
  // read instead is refused by IsPlainName.
  Splice(bytes, 56, 10, std::string("Read\0e.htm", 10));
  ASSERT_EQ(Read(bytes), LogOk);
  EXPECT_STREQ(Log().FileNames[0], "..\\ab");
  EXPECT_FALSE(IsPlainName(Log().FileNames[0]));
  EXPECT_STREQ(Log().FileNames[1], "") << "a name with a zero inside is not shortened to Read";
  EXPECT_FALSE(IsPlainName(Log().FileNames[1]));
}

// A folder outside the ANSI code page: its field holds what the code page keeps ("?" for
// the rest), and the whole folder in UTF-8 follows the last block, where readers of
// earlier versions, which stop after that block, never look.
TEST(UninstallLog, AWideFolderIsKeptWholeBehindTheLastBlock) {
  // C:\Про\計時 Quib\, in UTF-8.
  const std::string wide = "C:\\\xd0\x9f\xd1\x80\xd0\xbe\\\xe8\xa8\x88\xe6\x99\x82 Quib\\";
  static PackageInfo package;
  ASSERT_EQ(ReadGoldenPackage(&package), PackageOk);
  UninstallLog& log = Log();
  PrepareUninstallLog(package, "C:\\???\\?? Quib\\", &log);
  // Set separately, since PrepareUninstallLog is passed only the folder as the code page shows it.
  std::strcpy(log.InstallFolderUtf8, wide.c_str());
  MemoryFile file;
  ASSERT_TRUE(WriteUninstallLog(MemoryFileAccess(&file), log));
  std::vector<uint8_t> expected = GoldenLog();
  SetFolder(expected, "C:\\???\\?? Quib\\");
  // The length is 16 bits, low byte first, and counts the zero: the folder takes 22 bytes in
  // UTF-8, so 23 and 0 are written. With the high byte fixed at 0 this line serves lengths up to
  // 255.
  std::string trailer = std::string("UTF8") + char(wide.size() + 1) + '\0' + wide + '\0';
  expected.insert(expected.end(), trailer.begin(), trailer.end());
  EXPECT_EQ(file.Bytes, expected) << "the log as before, then the marker and the folder";

  ASSERT_EQ(Read(file.Bytes), LogOk) << "the field is no folder path, but the whole folder is";
  EXPECT_STREQ(Log().InstallFolder, "C:\\???\\?? Quib\\");
  EXPECT_EQ(std::string(Log().InstallFolderUtf8), wide);
  EXPECT_STREQ(Log().RegistryCleanup.ValueName, "V") << "every field before it is read as before";

  // Cuts off the marker, the length and the folder, 29 bytes in all, which leaves a log that ends
  // after its registry block.
  std::vector<uint8_t> before(file.Bytes.begin(), file.Bytes.end() - trailer.size());
  ASSERT_EQ(Read(before), LogInstallFolderBad) << "without the whole folder, the field alone is refused";
}

TEST(UninstallLog, WhatFollowsTheLastBlockIsReadOnlyBehindItsMarker) {
  struct Case {
    const char* What;
    std::string After;
    uint32_t Expected;
    const char* Folder;  // the whole folder read
  };
  // Bytes that do not start with the full marker count as nothing, but once the marker is there a
  // whole field must follow. The cut folder announces 9 bytes and brings 3. The last row is
  // accepted because the golden log's own folder field is valid; the folder behind the marker is
  // then kept as read.
  const Case cases[] = {
      {"nothing", "", LogOk, ""},
      {"bytes of another kind", "junk", LogOk, ""},
      {"three bytes", "UTF", LogOk, ""},
      {"the marker alone", "UTF8", LogDamaged, ""},
      {"a folder cut short", std::string("UTF8\x09\0C:\\Q", 9), LogDamaged, ""},
      {"a folder without its zero", std::string("UTF8\x03\0C:\\", 9), LogDamaged, ""},
      {"a folder that climbs out", std::string("UTF8\x09\0C:\\x\\..\\\0", 15), LogOk, "C:\\x\\..\\"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = GoldenLog();
    bytes.insert(bytes.end(), c.After.begin(), c.After.end());
    EXPECT_EQ(Read(bytes), c.Expected) << c.What;
    // The folder is compared only after a successful read; for a refused log the row's Folder has
    // no meaning.
    if (c.Expected == LogOk) {
      EXPECT_STREQ(Log().InstallFolderUtf8, c.Folder) << c.What;
    }
  }
  std::vector<uint8_t> outside = GoldenLog();
  // The question marks make the field itself unusable, so here the result depends on the folder
  // behind the marker.
  SetFolder(outside, "C:\\??\\");
  std::string trailer("UTF8\x09\0C:\\x\\..\\\0", 15);
  outside.insert(outside.end(), trailer.begin(), trailer.end());
  EXPECT_EQ(Read(outside), LogInstallFolderBad) << "a whole folder with '..' is no folder path either";
}

TEST(UninstallLog, TheWriterRefusesWhatTheReaderCouldNotReadBack) {
  UninstallLog& log = Log();
  // Clears what earlier tests left in the shared log, so that the count set below is the reason
  // for the refusal.
  std::memset(&log, 0, sizeof(log));
  std::strcpy(log.ProgramName, "Quib");
  std::strcpy(log.InstallFolder, "C:\\Quib\\");
  log.FileCount = 16;
  MemoryFile file;
  EXPECT_FALSE(WriteUninstallLog(MemoryFileAccess(&file), log)) << "16 file names";
  // A count of 0 removes the first reason to refuse, leaving the write limit. The fields up to the
  // end of the folder already take 29 bytes, more than the 20 allowed.
  log.FileCount = 0;
  file.WriteLimit = 20;
  EXPECT_FALSE(WriteUninstallLog(MemoryFileAccess(&file), log)) << "a full disk";
}

}  // namespace

// The uninstall deletes (and an interrupted install moves or deletes) only the paths
// LoggedFilePath gives: inside the log's folder, for plain names only.
TEST(UninstallLog, ALogPointingOutsideItsFolderLeadsTheUninstallNowhere) {
  std::vector<uint8_t> outside = GoldenLog();
  SetFolder(outside, "C:\\Program Files\\Quib\\..\\..\\windows\\");
  EXPECT_EQ(Read(outside), LogInstallFolderBad) << "a folder that climbs out by '..' is refused whole";

  UninstallLog& log = Log();
  std::memset(&log, 0, sizeof(log));
  std::strcpy(log.InstallFolder, "C:\\Quib\\");
  // Filled in directly, without the reader, so the names reach LoggedFilePath as they stand. Only
  // the first and the last are plain; the others climb out, are absolute, contain a separator,
  // name a device or are empty.
  const char* const names[] = {"a.txt", "..\\victim.txt", "C:\\windows\\notepad.exe", "sub\\a.txt", "NUL",
                               "..", "", "b/c.txt", "ReadMe.htm"};
  log.FileCount = sizeof(names) / sizeof(names[0]);
  for (uint32_t i = 0; i < log.FileCount; i++) std::strcpy(log.FileNames[i], names[i]);
  struct Case {
    uint32_t Index;
    const char* Path;  // nullptr: no path at all
  };
  const Case cases[] = {{0, "C:\\Quib\\a.txt"}, {1, nullptr}, {2, nullptr}, {3, nullptr},  {4, nullptr},
                        {5, nullptr},         {6, nullptr}, {7, nullptr}, {8, "C:\\Quib\\ReadMe.htm"},
                        {9, nullptr}};  // past the file count
  for (const Case& c : cases) {
    // Starts as "x" so that the empty text expected after a refusal must have been written by
    // LoggedFilePath.
    char path[600] = "x";
    bool given = LoggedFilePath(log, c.Index, "", path);
    EXPECT_EQ(given, c.Path != nullptr) << "name " << c.Index;
    EXPECT_STREQ(path, c.Path ? c.Path : "") << "name " << c.Index;
    char newPath[600];
    // The suffix must not change which names are accepted: a refused name gives no path for its
    // new file either.
    EXPECT_EQ(LoggedFilePath(log, c.Index, NewFileSuffix, newPath), given) << "name " << c.Index;
    if (given) {
      EXPECT_EQ(std::string(newPath), std::string(c.Path) + ".new");
    }
  }
  // The buffer of 600 bytes holds 599 characters and a zero. The folder's 592 and the 5 of a.txt
  // make 597; the 4 of ".new" bring it to 601, so the call has to fail rather than cut the path
  // short.
  std::string longFolder = "C:\\" + std::string(588, 'f') + "\\";  // 592 characters
  std::strcpy(log.InstallFolder, longFolder.c_str());
  char path[600];
  EXPECT_TRUE(LoggedFilePath(log, 0, "", path)) << "597 characters fit";
  EXPECT_FALSE(LoggedFilePath(log, 0, NewFileSuffix, path)) << "601 characters do not";
}
