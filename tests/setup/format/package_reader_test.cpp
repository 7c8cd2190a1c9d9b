// The package reader over hand-made package bytes: every field, every refusal, and the
// edge cases of sizes and version digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "golden.h"
#include "setup/format/memory_file.h"
#include "setup/format/package.h"

namespace {

// Runs the package reader over the hand-made package and over altered copies of it, and compares
// the result code, the filled PackageInfo and the bodies handed to the sink. Read does the whole
// trip: it puts the bytes in a MemoryFile and collects each body as an ExtractedFile through
// CollectBody. Tests that need the file position or another sink call the reader directly. Many
// tests share the one PackageInfo behind Info, so its fields belong to the latest read and must be
// checked before the next one.
struct ExtractedFile {
  std::string Name;
  std::vector<uint8_t> Body;
};

// The context is the list that Read passes in. Name and body are copied, so the list stays valid
// after the call, and true tells the reader to go on.
bool CollectBody(void* context, const char* name, const uint8_t* body, uint32_t size) {
  static_cast<std::vector<ExtractedFile>*>(context)->push_back({name, std::vector<uint8_t>(body, body + size)});
  return true;
}

// Stands in for a failed write: false from the sink must end the read with PackageExtractFailed.
bool RefuseBody(void*, const char*, const uint8_t*, uint32_t) { return false; }

// Reads bytes as a package; extracted bodies go to files.
uint32_t Read(const std::vector<uint8_t>& bytes, PackageInfo* info, std::vector<ExtractedFile>* files = nullptr) {
  static std::vector<uint8_t> transfer(TransferBufferSize);
  MemoryFile file;
  file.Bytes = bytes;
  // Takes the bodies when the caller wants none, so the sink is still called. Passing no sink at
  // all is a different path, tested on its own below.
  std::vector<ExtractedFile> unused;
  return ReadWholePackage(MemoryFileAccess(&file), info, transfer.data(), CollectBody, files ? files : &unused);
}

PackageInfo& Info() {
  // Static, so the large text fields stay off the stack. Nothing clears it between tests.
  static PackageInfo info;
  return info;
}

TEST(PackageReader, ReadsEveryFieldOfTheHandMadePackage) {
  PackageInfo& info = Info();
  std::vector<ExtractedFile> files;
  // ASSERT and not EXPECT, since after a failed read the fields below would be old or half filled.
  ASSERT_EQ(Read(GoldenPackage(), &info, &files), PackageOk);
  EXPECT_STREQ(info.DisplayVersion, "1.205");
  EXPECT_STREQ(info.VersionDigits, "1205");
  EXPECT_EQ(info.VersionNumber, 1205u);
  EXPECT_STREQ(info.Header.Key, "QUIB");
  EXPECT_STREQ(info.Header.LogName, "Quib");
  EXPECT_EQ(info.Header.Flags, FlagNoRunChoice | FlagOftenRunning);
  EXPECT_EQ(info.Header.SizeKb, 1u);
  EXPECT_EQ(info.Header.FileCount, 2u);
  EXPECT_STREQ(info.ProgramName, "Quib");
  EXPECT_STREQ(info.Purpose, "A timer");
  EXPECT_STREQ(info.LicenceText, "Yes");
  EXPECT_STREQ(info.FileNames[0], "a.txt");
  EXPECT_STREQ(info.FileNames[1], "ReadMe.htm");
  EXPECT_EQ(info.ExtractedCount, 1u) << "the empty record is not counted";
  // Stops here on a wrong count, because the lines below index files[0] and files[1].
  ASSERT_EQ(files.size(), 2u) << "the empty record is still handed over, to leave an empty file";
  EXPECT_EQ(files[0].Name, "a.txt");
  EXPECT_EQ(std::string(files[0].Body.begin(), files[0].Body.end()), "hello");
  EXPECT_EQ(files[1].Name, "ReadMe.htm");
  EXPECT_TRUE(files[1].Body.empty());
  EXPECT_EQ(info.RunAtUninstall.FileLength, 11u);
  EXPECT_STREQ(info.RunAtUninstall.File, "notepad.exe");
  EXPECT_EQ(info.RunAtUninstall.ParametersLength, 1u);
  EXPECT_STREQ(info.RunAtUninstall.Parameters, "x");
  EXPECT_EQ(info.RegistryCleanup.Present, 1u);
  // The bytes 01 00 00 80 are read low byte first, which gives 0x80000001, the value of
  // HKEY_CURRENT_USER.
  EXPECT_EQ(info.RegistryCleanup.RootKey, 0x80000001u);
  EXPECT_STREQ(info.RegistryCleanup.KeyPath, "Soft");
  EXPECT_STREQ(info.RegistryCleanup.ValueName, "V");
}

TEST(PackageReader, HeadStopsBeforeTheRecordsAndBodiesGoOnFromThere) {
  static std::vector<uint8_t> transfer(TransferBufferSize);
  MemoryFile file;
  file.Bytes = GoldenPackage();
  ASSERT_EQ(ReadPackageHead(MemoryFileAccess(&file), &Info()), PackageOk);
  // The texts start at 49, each a 4-byte length and its characters: 49 + 4 + 4 = 57, 57 + 4 + 7 =
  // 68, 68 + 4 + 3 = 75.
  EXPECT_EQ(file.Position, 75u) << "the first file record begins at offset 75";
  // Uses the same file and the same info as the head read, since it goes on from that position
  // with the record count found there. Without a sink it still has to reach the very end of the
  // package.
  ASSERT_EQ(ReadPackageBodies(MemoryFileAccess(&file), &Info(), transfer.data(), nullptr, nullptr), PackageOk);
  EXPECT_EQ(file.Position, GoldenPackageSize);
}

TEST(PackageReader, RefusesAPackageCutShortAtAnyPoint) {
  static std::vector<uint8_t> transfer(TransferBufferSize);
  // Length 0 is included and the full 159 is not, so every cut must give PackageTruncated and no
  // other refusal.
  for (uint32_t length = 0; length < GoldenPackageSize; length++) {
    std::vector<uint8_t> bytes = ToBytes(GoldenPackageBytes, length);
    EXPECT_EQ(Read(bytes, &Info()), PackageTruncated) << "cut to " << length << " bytes";
    MemoryFile file;
    file.Bytes = bytes;
    // Without a sink the bodies are skipped and not handed over, so a cut inside one must still be
    // noticed. At 100 bytes, for example, only one of the five bytes of "hello" is there.
    EXPECT_EQ(ReadWholePackage(MemoryFileAccess(&file), &Info(), transfer.data(), nullptr, nullptr), PackageTruncated)
        << "cut to " << length << " bytes, the bodies passed over";
  }
}

TEST(PackageReader, TakesWhereEachBodyLiesAndPassesBodiesOverWithoutASink) {
  static std::vector<uint8_t> transfer(TransferBufferSize);
  MemoryFile file;
  file.Bytes = GoldenPackage();
  PackageInfo& info = Info();
  ASSERT_EQ(ReadWholePackage(MemoryFileAccess(&file), &info, transfer.data(), nullptr, nullptr), PackageOk);
  EXPECT_EQ(info.RecordsOffset, 75u);
  // A record is a 20-byte name, a 4-byte size and the body, so the first body lies at 75 + 24 =
  // 99. It ends at 104, and the second begins at 104 + 24 = 128.
  EXPECT_EQ(info.BodyOffsets[0], 99u);
  EXPECT_EQ(info.BodySizes[0], 5u);
  EXPECT_EQ(info.BodyOffsets[1], 128u);
  EXPECT_EQ(info.BodySizes[1], 0u);
  EXPECT_EQ(info.ExtractedCount, 1u);
  EXPECT_STREQ(info.RegistryCleanup.ValueName, "V") << "the blocks after the bodies are read";
  EXPECT_EQ(std::string(file.Bytes.begin() + 99, file.Bytes.begin() + 104), "hello");
  std::vector<uint8_t> grown = GoldenPackage();
  // 512,000 is the largest body accepted; the damage table below refuses 512,001. The size field
  // lies before the splice, so its offset stays the same.
  PutWord32(grown, 95, 512000);
  Splice(grown, 99, 5, std::string(512000, 'b'));
  file.Bytes = grown;
  // The read above left the position at the end, and new Bytes do not move it.
  file.Position = 0;
  ASSERT_EQ(ReadWholePackage(MemoryFileAccess(&file), &info, transfer.data(), nullptr, nullptr), PackageOk);
  EXPECT_EQ(info.BodyOffsets[1], 128u + 512000 - 5) << "the second body after a body of the largest size";
}

// Expects the four letters of "Quib" at 53, so it works once on a fresh hand-made package. A name
// of another length moves everything behind it, and the later offsets no longer hold.
void SetName(std::vector<uint8_t>& bytes, const std::string& name) {
  PutWord32(bytes, 49, static_cast<uint32_t>(name.size()));
  Splice(bytes, 53, 4, name);
}

// The field is cleared first so that no letters of "a.txt" remain behind a shorter name. A name
// may fill all 20 bytes but not more, or it would run into the size at 95.
void SetFileName(std::vector<uint8_t>& bytes, const std::string& name) {
  std::memset(&bytes[75], 0, 20);
  std::memcpy(&bytes[75], name.data(), name.size());
}

// The array type makes the compiler insist on a literal of six characters and its closing zero, so
// each key must be written with its padding.
void SetKey(std::vector<uint8_t>& bytes, const char (&key)[7]) { std::memcpy(&bytes[13], key, 6); }
// All ten bytes of the field are given, which allows a name that leaves no room for a zero, such
// as "QuibquibqX".
void SetLogName(std::vector<uint8_t>& bytes, const char (&name)[11]) { std::memcpy(&bytes[19], name, 10); }

TEST(PackageReader, RefusesEachDamageWithItsOwnResult) {
  // The rows with too great a length or count do not add the bytes they promise. They expect the
  // refusal for size and not PackageTruncated, so the reader must test a length before it reads
  // that far. README.HTM repeats ReadMe.htm because names are compared without regard to case, and
  // the name starting with a zero is refused although its stored length is 3.
  const Damage damages[] = {
      {"minor digit not a digit", [](auto& b) { b[11] = 'a'; }, PackageVersionNotDigits},
      {"major digit a space", [](auto& b) { b[9] = ' '; }, PackageVersionNotDigits},
      {"16 records", [](auto& b) { PutWord32(b, 37, 16); }, PackageTooManyFiles},
      {"huge record count", [](auto& b) { PutWord32(b, 37, 0xFFFFFFFF); }, PackageTooManyFiles},
      {"name of 600", [](auto& b) { PutWord32(b, 49, 600); }, PackageNameTooLong},
      {"purpose of 600", [](auto& b) { PutWord32(b, 57, 600); }, PackagePurposeTooLong},
      {"licence of 4096", [](auto& b) { PutWord32(b, 68, 4096); }, PackageLicenceTooLong},
      {"body of 512001", [](auto& b) { PutWord32(b, 95, 512001); }, PackageBodyTooLarge},
      {"run file of 600", [](auto& b) { PutWord16(b, 128, 600); }, PackageRunAtUninstallTooLong},
      {"run parameters of 600", [](auto& b) { PutWord16(b, 141, 600); }, PackageRunAtUninstallTooLong},
      {"registry key of 600", [](auto& b) { PutWord16(b, 150, 600); }, PackageRegistryCleanupTooLong},
      {"registry value of 600", [](auto& b) { PutWord16(b, 156, 600); }, PackageRegistryCleanupTooLong},
      {"registry root 1", [](auto& b) { PutWord32(b, 146, 1); }, PackageRegistryRootBad},
      {"registry root 0x80000007", [](auto& b) { PutWord32(b, 146, 0x80000007); }, PackageRegistryRootBad},
      {"key of 3 characters", [](auto& b) { SetKey(b, "QUI\0\0\0"); }, PackageKeyBad},
      {"key of 5 characters", [](auto& b) { SetKey(b, "QUIBX\0"); }, PackageKeyBad},
      {"key with a dot", [](auto& b) { SetKey(b, "QU.B\0\0"); }, PackageKeyBad},
      {"key with a slash", [](auto& b) { SetKey(b, "Q/IB\0\0"); }, PackageKeyBad},
      {"empty log name", [](auto& b) { SetLogName(b, "\0\0\0\0\0\0\0\0\0\0"); }, PackageLogNameBad},
      {"log name of 9", [](auto& b) { SetLogName(b, "Quibquibq\0"); }, PackageLogNameBad},
      {"log name without zero", [](auto& b) { SetLogName(b, "QuibquibqX"); }, PackageLogNameBad},
      {"log name with a path", [](auto& b) { SetLogName(b, "..\\x\0\0\0\0\0\0"); }, PackageLogNameBad},
      {"log name of the catalog", [](auto& b) { SetLogName(b, "Plovane\0\0\0"); }, PackageLogNameBad},
      {"program name ..", [](auto& b) { SetName(b, ".."); }, PackageNameBad},
      {"program name a/b", [](auto& b) { SetName(b, "a/b"); }, PackageNameBad},
      {"program name CON", [](auto& b) { SetName(b, "CON"); }, PackageNameBad},
      {"program name x.", [](auto& b) { SetName(b, "x."); }, PackageNameBad},
      {"empty program name", [](auto& b) { SetName(b, ""); }, PackageNameBad},
      {"program name with a zero", [](auto& b) { SetName(b, std::string("\0ab", 3)); }, PackageNameBad},
      {"program name of the catalog", [](auto& b) { SetName(b, "Plovane"); }, PackageNameIsCatalog},
      {"program name of the catalog in capitals", [](auto& b) { SetName(b, "PLOVANE"); }, PackageNameIsCatalog},
      {"file name ..", [](auto& b) { SetFileName(b, ".."); }, PackageFileNameBad},
      {"file name .", [](auto& b) { SetFileName(b, "."); }, PackageFileNameBad},
      {"file name a/b", [](auto& b) { SetFileName(b, "a/b"); }, PackageFileNameBad},
      {"file name ..\\Setup.exe", [](auto& b) { SetFileName(b, "..\\Setup.exe"); }, PackageFileNameBad},
      {"file name C:x", [](auto& b) { SetFileName(b, "C:x"); }, PackageFileNameBad},
      {"file name CON", [](auto& b) { SetFileName(b, "CON"); }, PackageFileNameBad},
      {"file name nul.txt", [](auto& b) { SetFileName(b, "nul.txt"); }, PackageFileNameBad},
      {"file name x.", [](auto& b) { SetFileName(b, "x."); }, PackageFileNameBad},
      {"file name ending in a space", [](auto& b) { SetFileName(b, "a.txt "); }, PackageFileNameBad},
      {"empty file name", [](auto& b) { SetFileName(b, ""); }, PackageFileNameBad},
      {"file name with a tab", [](auto& b) { SetFileName(b, "a\tb"); }, PackageFileNameBad},
      {"two files of one name", [](auto& b) { SetFileName(b, "README.HTM"); }, PackageFileNameRepeated},
  };
  for (const Damage& damage : damages) {
    // Each row starts from a fresh package with one thing wrong, so the result can be put down to
    // that change.
    std::vector<uint8_t> bytes = GoldenPackage();
    damage.Change(bytes);
    uint32_t result = Read(bytes, &Info());
    EXPECT_EQ(result, damage.Expected) << damage.What << ": got \"" << PackageResultText(result) << "\"";
  }
}

TEST(PackageReader, EveryResultHasAMessageOfItsOwn) {
  std::vector<std::string> seen;
  for (uint32_t result = PackageOk; result <= PackageNameIsCatalog; result++) {
    std::string text = PackageResultText(result);
    // Looks only among the messages before this one, which is enough to find any pair that is
    // alike.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << "result " << result << " repeats \"" << text << "\"";
    seen.push_back(text);
  }
}

TEST(PackageReader, AFailedExtractionWriteStopsTheRead) {
  static std::vector<uint8_t> transfer(TransferBufferSize);
  MemoryFile file;
  file.Bytes = GoldenPackage();
  // The first body, "hello", is already refused, so the read ends there with the sink's failure as
  // its result.
  EXPECT_EQ(ReadWholePackage(MemoryFileAccess(&file), &Info(), transfer.data(), RefuseBody, nullptr),
            PackageExtractFailed);
}

// A package of the given records (name, size, body byte) after the golden texts.
std::vector<uint8_t> PackageWithRecords(uint32_t count, uint32_t size) {
  std::vector<uint8_t> bytes = GoldenPackage();
  // Keeps the header and the three texts, which end at 75, and drops the old records and the
  // blocks after them.
  bytes.resize(75);
  PutWord32(bytes, 37, count);
  for (uint32_t i = 0; i < count; i++) {
    std::string name = "file" + std::to_string(i) + ".bin";
    // Pads the name with zeros to the fixed 20 bytes; the longest, "file14.bin", has ten
    // characters.
    name.resize(20, '\0');
    bytes.insert(bytes.end(), name.begin(), name.end());
    // PutWord32 overwrites bytes and does not add them, so the room for the size must be made
    // first.
    bytes.resize(bytes.size() + 4);
    PutWord32(bytes, static_cast<uint32_t>(bytes.size() - 4), size);
    // Each body is filled with a letter of its own, from A for record 0 to O for record 14, so a
    // body taken from a wrong place shows.
    bytes.resize(bytes.size() + size, static_cast<uint8_t>('A' + i));
  }
  // Two 16-bit zeros: an empty run file, after which no parameters length follows, and a registry
  // block marked as not present.
  bytes.resize(bytes.size() + 4, 0);  // nothing to run, no registry value
  return bytes;
}

TEST(PackageReader, ExtractsFifteenRecordsOfTheLargestSize) {
  std::vector<ExtractedFile> files;
  // Both limits at once: 15 records is the most accepted and 512,000 the largest body, 7,680,000
  // bytes of bodies in all.
  ASSERT_EQ(Read(PackageWithRecords(15, 512000), &Info(), &files), PackageOk);
  EXPECT_EQ(Info().ExtractedCount, 15u);
  ASSERT_EQ(files.size(), 15u);
  // The first and last byte of each body show that neither end has slipped into a neighbouring
  // record.
  for (uint32_t i = 0; i < 15; i++) {
    EXPECT_EQ(files[i].Body.size(), 512000u) << "record " << i;
    EXPECT_EQ(files[i].Body.front(), 'A' + i) << "record " << i;
    EXPECT_EQ(files[i].Body.back(), 'A' + i) << "record " << i;
  }
  EXPECT_EQ(Info().RunAtUninstall.FileLength, 0u);
  EXPECT_EQ(Info().RegistryCleanup.Present, 0u);
}

TEST(PackageReader, ReadsATwentyCharacterNameWithoutTerminator) {
  std::vector<uint8_t> bytes = GoldenPackage();
  // The name fills the field, and the next byte in the file is the size, 5. The reader must
  // therefore add the closing zero itself, or the string would run on into the size.
  SetFileName(bytes, "abcdefghijklmnop.txt");
  ASSERT_EQ(Read(bytes, &Info()), PackageOk);
  EXPECT_STREQ(Info().FileNames[0], "abcdefghijklmnop.txt");
}

TEST(PackageReader, ReadsALicenceOfExactly4095Bytes) {
  std::vector<uint8_t> bytes = GoldenPackage();
  std::string licence(4095, 'L');
  // Different letters at the two ends show a text that is shifted or cut by one, which 4,095 equal
  // letters would not.
  licence[0] = 'F';
  licence[4094] = 'Z';
  PutWord32(bytes, 68, 4095);
  Splice(bytes, 72, 3, licence);
  ASSERT_EQ(Read(bytes, &Info()), PackageOk);
  // The longest licence accepted, as 4,096 is refused in the damage table. The text takes indexes
  // 0 to 4094 and leaves 4095 for the zero.
  EXPECT_EQ(std::strlen(Info().LicenceText), 4095u);
  EXPECT_EQ(Info().LicenceText[4094], 'Z');
  EXPECT_EQ(Info().LicenceText[4095], 0);
}

TEST(PackageReader, BuildsTheThreeFormsOfTheVersion) {
  struct Case {
    const char* Digits;
    const char* Display;
    uint32_t Number;
  };
  // Display puts a dot after the first digit and keeps the zeros, while Number drops them: "0087"
  // gives "0.087" and 87. The rows of all zeros and all nines are the ends of the range.
  const Case cases[] = {{"0087", "0.087", 87}, {"1205", "1.205", 1205}, {"0000", "0.000", 0}, {"9999", "9.999", 9999}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = GoldenPackage();
    // Copies the four digits without the closing zero, which would overwrite the first letter of
    // the key at 13.
    std::memcpy(&bytes[9], c.Digits, 4);
    ASSERT_EQ(Read(bytes, &Info()), PackageOk) << c.Digits;
    EXPECT_STREQ(Info().DisplayVersion, c.Display) << c.Digits;
    EXPECT_STREQ(Info().VersionDigits, c.Digits);
    EXPECT_EQ(Info().VersionNumber, c.Number) << c.Digits;
  }
}

}  // namespace
