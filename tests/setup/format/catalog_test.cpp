// The catalog file: version checks, find, write, and removing records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "setup/format/catalog.h"
#include "setup/format/memory_file.h"

namespace {

// 19-byte records by hand: key and zero, 9-byte log name, version digits and zero.
const std::string RecordA("AAAA\0" "LogA\0\0\0\0\0" "1000\0", 19);
const std::string RecordB("BBBB\0" "LogB\0\0\0\0\0" "1205\0", 19);
const std::string RecordC("CCCC\0" "LogC\0\0\0\0\0" "0087\0", 19);
// Nine bytes: four letters, four version digits and a D. Records follow without gaps, so record n,
// counted from 0, begins at 9 + 19 * n: 9, 28, 47, and three records end at 66.
const std::string Magic = "PLVA0087D";

MemoryFile Catalog(const std::string& bytes) {
  MemoryFile file;
  file.Bytes.assign(bytes.begin(), bytes.end());
  return file;
}

std::string Contents(const MemoryFile& file) { return std::string(file.Bytes.begin(), file.Bytes.end()); }

// Clearing the record first leaves zeros behind a short log name. The tests compare whole files,
// so "Quib" has to be followed by five zeros to fill its 9 bytes.
CatalogRecord Record(const char* key, const char* logName, const char* digits) {
  CatalogRecord record = {};
  std::snprintf(record.Key, sizeof(record.Key), "%s", key);
  std::snprintf(record.LogName, sizeof(record.LogName), "%s", logName);
  std::snprintf(record.VersionDigits, sizeof(record.VersionDigits), "%s", digits);
  return record;
}

TEST(Catalog, FirstInstallWritesTheMagicThenTheRecordAtNine) {
  MemoryFile file;  // just created, empty
  FileAccess access = MemoryFileAccess(&file);
  // Starts as the opposite of the expected answer, so the check passes only if the function really
  // stores false.
  bool newer = true;
  EXPECT_FALSE(CheckCatalogVersionForInstall(access, &newer));
  EXPECT_FALSE(newer);
  CatalogRecord found;
  uint32_t offset = 0;
  EXPECT_EQ(FindCatalogRecord(access, "QUIB", &found, &offset), CatalogRecordMissing);
  // The place offered for a new record lies behind the magic even though the file is still empty;
  // the write below then has to supply both, 9 + 19 = 28 bytes.
  EXPECT_EQ(offset, 9u);
  ASSERT_TRUE(WriteCatalogRecord(access, offset, Record("QUIB", "Quib", "1220"), newer));
  EXPECT_EQ(Contents(file), std::string("PLVA0087D" "QUIB\0" "Quib\0\0\0\0\0" "1220\0", 28));
}

// A write that stops at any byte (a full disk, or Setup ended there) leaves a catalog
// that reads as before or as after: its version is always readable, and a part record is
// passed over.
TEST(Catalog, AWriteStoppedAtAnyByteLeavesACatalogThatReadsWhole) {
  // Three starting points: no file content, our own version with one record, and an older version
  // with two, whose magic is due to be replaced as well.
  const std::string before[] = {"", Magic + RecordA, "PLVA0086D" + RecordA + RecordB};
  for (const std::string& bytes : before) {
    // An empty catalog is handled apart, because its size minus 9 would wrap round as an unsigned
    // number. Otherwise 28 bytes give 1 record and 47 give 2.
    uint32_t records = bytes.empty() ? 0 : static_cast<uint32_t>((bytes.size() - 9) / 19);
    // Goes up to the old size plus 28, the length of a magic and one record, so the last limits
    // let the write finish and the loop covers success as well as each way of stopping short.
    for (uint32_t limit = 0; limit <= bytes.size() + 28; limit++) {
      MemoryFile file = Catalog(bytes);
      file.WriteLimit = limit;
      FileAccess access = MemoryFileAccess(&file);
      CatalogRecord found;
      uint32_t offset = 0;
      // The lookup has to come before the write, as it supplies the offset where the new record
      // goes.
      FindCatalogRecord(access, "QUIB", &found, &offset);
      bool written = WriteCatalogRecord(access, offset, Record("QUIB", "Quib", "1220"), false);
      std::string what = "a catalog of " + std::to_string(records) + " records, writes stopped at " +
                         std::to_string(limit) + " bytes";
      bool newer = true;
      EXPECT_FALSE(CheckCatalogVersionForInstall(access, &newer)) << what;
      EXPECT_FALSE(newer) << what;
      uint32_t version = 0;
      // Other results are accepted here, since an empty catalog whose write stopped early may
      // still lack a complete magic. What must not appear is a magic with unreadable digits.
      EXPECT_NE(ReadCatalogVersion(access, &version), CatalogVersionNotDigits) << what;
      uint32_t result = FindCatalogRecord(access, "QUIB", &found, &offset);
      // The return value of the write and a later lookup have to agree: a write reported as failed
      // leaves no QUIB record to be found, and one reported as done leaves a whole one.
      EXPECT_EQ(result, written ? CatalogRecordFound : CatalogRecordMissing) << what;
      // The record that was there before stays readable at each limit, including when the older
      // magic in front of it is being rewritten.
      if (records > 0) {
        EXPECT_EQ(FindCatalogRecord(access, "AAAA", &found, &offset), CatalogRecordFound) << what;
      }
    }
  }
}

// Fills the record from a parsed package instead of by hand. The description's version 1.205 is
// stored as the digits "1205", without the point, and the magic is written along with the record
// because the file was empty.
TEST(Catalog, TheRecordOfAnInstallHoldsTheKeyLogNameAndVersionOfItsPackage) {
  static PackageInfo package;
  ASSERT_EQ(ReadGoldenPackage(&package), PackageOk);
  CatalogRecord record;
  PrepareCatalogRecord(package, &record);
  MemoryFile file;
  ASSERT_TRUE(WriteCatalogRecord(MemoryFileAccess(&file), 9, record, false));
  EXPECT_EQ(Contents(file), std::string("PLVA0087D" "QUIB\0" "Quib\0\0\0\0\0" "1205\0", 28));
}

TEST(Catalog, FindsARecordWithItsLogNameAndVersion) {
  MemoryFile file = Catalog(Magic + RecordA + RecordB + RecordC);
  CatalogRecord found;
  uint32_t offset = 0;
  ASSERT_EQ(FindCatalogRecord(MemoryFileAccess(&file), "BBBB", &found, &offset), CatalogRecordFound);
  EXPECT_EQ(offset, 28u);
  EXPECT_STREQ(found.LogName, "LogB");
  EXPECT_STREQ(found.VersionDigits, "1205");
  EXPECT_EQ(CatalogRecordVersion(found), 1205u);
  // The key is compared whole and in exact case: the list has another key, the wrong case, one
  // letter too few, one too many, and nothing at all.
  for (const char* absent : {"DDDD", "bbbb", "BBB", "BBBBB", ""}) {
    EXPECT_EQ(FindCatalogRecord(MemoryFileAccess(&file), absent, &found, &offset), CatalogRecordMissing) << absent;
    EXPECT_EQ(offset, 66u) << "a new record goes after the last one";
  }
}

// Writing at a found offset replaces 19 bytes and moves nothing, so the file stays at 47 bytes.
// The unknown key gets offset 47, the end of the second record, and the file grows to 66.
TEST(Catalog, ReinstallRewritesTheRecordInPlaceAndANewPackageIsAppended) {
  MemoryFile file = Catalog(Magic + RecordA + RecordB);
  FileAccess access = MemoryFileAccess(&file);
  CatalogRecord found;
  uint32_t offset = 0;
  ASSERT_EQ(FindCatalogRecord(access, "AAAA", &found, &offset), CatalogRecordFound);
  ASSERT_TRUE(WriteCatalogRecord(access, offset, Record("AAAA", "LogA", "1001"), false));
  ASSERT_EQ(FindCatalogRecord(access, "EEEE", &found, &offset), CatalogRecordMissing);
  ASSERT_TRUE(WriteCatalogRecord(access, offset, Record("EEEE", "LogE", "0001"), false));
  EXPECT_EQ(Contents(file), Magic + std::string("AAAA\0" "LogA\0\0\0\0\0" "1001\0", 19) + RecordB +
                                std::string("EEEE\0" "LogE\0\0\0\0\0" "0001\0", 19));
}

// The record is removed by copying the rest into a second file, with the offset from the lookup
// (9, 28 or 47) naming the one to leave out. The order of the remaining records is kept.
TEST(Catalog, RemovesTheFirstMiddleOrLastOfThreeRecords) {
  struct Case {
    const char* Key;
    std::string Left;
  };
  const Case cases[] = {{"AAAA", RecordB + RecordC}, {"BBBB", RecordA + RecordC}, {"CCCC", RecordA + RecordB}};
  for (const Case& c : cases) {
    MemoryFile file = Catalog(Magic + RecordA + RecordB + RecordC);
    FileAccess access = MemoryFileAccess(&file);
    CatalogRecord found;
    uint32_t offset = 0;
    ASSERT_EQ(FindCatalogRecord(access, c.Key, &found, &offset), CatalogRecordFound) << c.Key;
    // Set to true beforehand, so that the function has to clear it when two records remain.
    bool empty = true;
    MemoryFile copy;
    ASSERT_TRUE(CopyCatalogWithoutRecord(access, MemoryFileAccess(&copy), offset, &empty)) << c.Key;
    EXPECT_EQ(Contents(copy), Magic + c.Left) << "removing " << c.Key;
    EXPECT_FALSE(empty) << c.Key;
    EXPECT_EQ(Contents(file), Magic + RecordA + RecordB + RecordC) << "the catalog itself is only read";
  }
}

// The copy still gets its 9-byte magic; that no record is left is told through the flag, so a
// caller need not work it out from the size.
TEST(Catalog, RemovingTheOnlyRecordLeavesTheMagicAndReportsEmpty) {
  MemoryFile file = Catalog(Magic + RecordB);
  MemoryFile copy;
  bool empty = false;
  ASSERT_TRUE(CopyCatalogWithoutRecord(MemoryFileAccess(&file), MemoryFileAccess(&copy), 9, &empty));
  EXPECT_EQ(Contents(copy), Magic);
  EXPECT_TRUE(empty);
}

// The magic is copied as it stands, without being raised to our version. Of the third record just
// 11 of 19 bytes are there, so it is neither copied nor counted as a remaining record.
TEST(Catalog, RemovingKeepsAnOlderMagicAndDropsAPartRecordAtTheEnd) {
  MemoryFile file = Catalog("PLVA0086D" + RecordA + RecordB + RecordC.substr(0, 11));
  MemoryFile copy;
  bool empty = true;
  ASSERT_TRUE(CopyCatalogWithoutRecord(MemoryFileAccess(&file), MemoryFileAccess(&copy), 9, &empty));
  EXPECT_EQ(Contents(copy), "PLVA0086D" + RecordB);
  EXPECT_FALSE(empty);
}

TEST(Catalog, ACopyThatCannotBeWrittenOrReadIsReported) {
  MemoryFile file = Catalog(Magic + RecordA + RecordB);
  // The finished copy would take 9 + 19 = 28 bytes. The limits stop it before the magic, one byte
  // short of it, right after it, and one byte short of the record's end.
  for (uint32_t limit : {0u, 8u, 9u, 27u}) {
    MemoryFile copy;
    copy.WriteLimit = limit;
    bool empty = false;
    EXPECT_FALSE(CopyCatalogWithoutRecord(MemoryFileAccess(&file), MemoryFileAccess(&copy), 9, &empty))
        << "the new catalog takes only " << limit << " bytes";
  }
  // This copy has no write limit, so the failure comes from reading: 4 bytes are no complete
  // magic.
  MemoryFile shorter = Catalog("PLVA");
  MemoryFile copy;
  bool empty = false;
  EXPECT_FALSE(CopyCatalogWithoutRecord(MemoryFileAccess(&shorter), MemoryFileAccess(&copy), 9, &empty))
      << "a catalog without its magic";
}

// Unlike the key, the log name is compared without regard to case, yet still whole: "Log" and
// "LogBB" do not match LogB. The 11 bytes of the last record already contain the name LogC, but it
// is not found because the record is incomplete.
TEST(Catalog, FindsTheRecordOfALogNameInAnyCase) {
  MemoryFile file = Catalog(Magic + RecordA + RecordB + RecordC.substr(0, 11));
  CatalogRecord found;
  uint32_t offset = 0;
  ASSERT_TRUE(FindCatalogRecordOfLog(MemoryFileAccess(&file), "logb", &found, &offset));
  EXPECT_EQ(offset, 28u);
  EXPECT_STREQ(found.Key, "BBBB");
  for (const char* absent : {"LogC", "Log", "LogBB", ""})
    EXPECT_FALSE(FindCatalogRecordOfLog(MemoryFileAccess(&file), absent, &found, &offset))
        << absent << ": only whole records are searched";
}

TEST(Catalog, APartRecordAtTheEndIsReplacedByTheNextNewRecord) {
  // Seven bytes of the second record are there: its key, the zero and "Lo". The new record is
  // offered offset 28, where the fragment begins, and not the file's end at 35, so later records
  // stay on the 19-byte grid.
  MemoryFile file = Catalog(Magic + RecordA + RecordB.substr(0, 7));
  FileAccess access = MemoryFileAccess(&file);
  CatalogRecord found;
  uint32_t offset = 0;
  EXPECT_EQ(FindCatalogRecord(access, "BBBB", &found, &offset), CatalogRecordMissing)
      << "a record is found only when it was read whole";
  EXPECT_EQ(offset, 28u);
  ASSERT_TRUE(WriteCatalogRecord(access, offset, Record("BBBB", "LogB", "1205"), false));
  EXPECT_EQ(Contents(file), Magic + RecordA + RecordB);
}

// The four names are a path, nine letters with no room for the closing zero, an empty name, and
// the name of Setup's catalog folder. The key matches in each, so the result has to be told apart
// from a missing record, and the offset still points at the bad one.
TEST(Catalog, ARecordWhoseLogNameIsNotAPlainNameIsDamaged) {
  for (const std::string& logName : {std::string("..\\x\0\0\0\0\0", 9), std::string("LogBLogBL", 9),
                                     std::string("\0\0\0\0\0\0\0\0\0", 9), std::string("Plovane\0\0", 9)}) {
    MemoryFile file = Catalog(Magic + RecordA + std::string("BBBB\0", 5) + logName + std::string("1205\0", 5));
    CatalogRecord found;
    uint32_t offset = 0;
    EXPECT_EQ(FindCatalogRecord(MemoryFileAccess(&file), "BBBB", &found, &offset), CatalogRecordDamaged)
        << "log name bytes " << logName;
    EXPECT_EQ(offset, 28u);
  }
}

TEST(Catalog, FindsAnotherPackageThatHasTheSameLogName) {
  const std::string shared("AAAA\0" "SHARED\0\0\0" "1000\0", 19);
  // Key AAAA stands in two records, with LogA and with SHARED, so the search has to go through the
  // records by log name and cannot stop at the first matching key.
  MemoryFile file = Catalog(Magic + RecordA + shared + RecordC);
  struct Case {
    const char* Key;
    const char* LogName;
    const char* Owner;  // the key of the record found, or nullptr
  };
  // A package's own record does not count as another owner: AAAA asking for SHARED finds nobody,
  // while BBBB asking for it in either case finds AAAA.
  const Case cases[] = {
      {"BBBB", "SHARED", "AAAA"}, {"BBBB", "shared", "AAAA"}, {"AAAA", "SHARED", nullptr},
      {"BBBB", "Shared2", nullptr}, {"CCCC", "LogA", "AAAA"}, {"CCCC", "LogC", nullptr},
  };
  for (const Case& c : cases) {
    CatalogRecord owner = {};
    bool found = FindOtherOwnerOfLogName(MemoryFileAccess(&file), c.Key, c.LogName, &owner);
    EXPECT_EQ(found, c.Owner != nullptr) << c.Key << " with log " << c.LogName;
    if (found && c.Owner) {
      EXPECT_STREQ(owner.Key, c.Owner) << c.Key << " with log " << c.LogName;
    }
  }
  // With 18 of 19 bytes the key and log name are complete and just the final zero is lacking, yet
  // the record does not count.
  MemoryFile partial = Catalog(Magic + shared.substr(0, 18));
  CatalogRecord owner;
  EXPECT_FALSE(FindOtherOwnerOfLogName(MemoryFileAccess(&partial), "BBBB", "SHARED", &owner))
      << "a record cut short is no record";
}

// Two answers are checked: whether to ask the user, and whether the catalog is newer than ours.
// Versions 0088 to 0100 are newer but pass without a question; 0101 and unreadable digits ask, and
// count as newer too.
TEST(Catalog, InstallVersionCheck) {
  struct Case {
    std::string Bytes;
    bool Ask;
    bool Newer;
  };
  const Case cases[] = {
      {Magic, false, false},
      {"PLVA0086D", false, false},
      {"PLVA0088D", false, true},
      {"PLVA0100D", false, true},
      {"PLVA0101D", true, true},
      {"PLVA00x7D", true, true},
      {"", false, false},
      {"PLVA0088", false, false},  // 8 bytes: the magic is incomplete, an empty catalog
  };
  for (const Case& c : cases) {
    MemoryFile file = Catalog(c.Bytes);
    bool newer = !c.Newer;
    EXPECT_EQ(CheckCatalogVersionForInstall(MemoryFileAccess(&file), &newer), c.Ask) << '"' << c.Bytes << '"';
    EXPECT_EQ(newer, c.Newer) << '"' << c.Bytes << '"';
  }
}

// Stricter than for an install: a complete magic with any version but our own asks, older ones
// included. A magic cut short, like "PLVA", does not ask.
TEST(Catalog, UninstallVersionCheck) {
  struct Case {
    std::string Bytes;
    bool Ask;
  };
  const Case cases[] = {{Magic, false}, {"PLVA0086D", true}, {"PLVA0088D", true}, {"PLVA008 D", true},
                        {"PLVA", false}};
  for (const Case& c : cases) {
    MemoryFile file = Catalog(c.Bytes);
    EXPECT_EQ(CheckCatalogVersionForUninstall(MemoryFileAccess(&file)), c.Ask) << '"' << c.Bytes << '"';
  }
}

TEST(Catalog, AnOlderCatalogGetsOurMagicAndANewerOneKeepsItsOwn) {
  struct Case {
    std::string Before;
    std::string After;
  };
  const Case cases[] = {{"PLVA0086D", Magic}, {"PLVA0088D", "PLVA0088D"}, {"PLVA", Magic}};
  for (const Case& c : cases) {
    MemoryFile file = Catalog(c.Before);
    FileAccess access = MemoryFileAccess(&file);
    bool newer = false;
    // The answer about newer has to be fetched before the write, which uses it to decide whether
    // the magic is replaced or kept. The return value, whether to ask, plays no part here.
    CheckCatalogVersionForInstall(access, &newer);
    CatalogRecord found;
    uint32_t offset = 0;
    FindCatalogRecord(access, "BBBB", &found, &offset);
    ASSERT_TRUE(WriteCatalogRecord(access, offset, Record("BBBB", "LogB", "1205"), newer));
    EXPECT_EQ(Contents(file), c.After + RecordB) << "catalog \"" << c.Before << '"';
  }
}

TEST(Catalog, AFailedWriteIsReported) {
  MemoryFile file = Catalog(Magic);
  // Magic and record need 28 bytes, so the limit of 20 falls inside the record.
  file.WriteLimit = 20;
  EXPECT_FALSE(WriteCatalogRecord(MemoryFileAccess(&file), 9, Record("BBBB", "LogB", "1205"), false));
}

}  // namespace
