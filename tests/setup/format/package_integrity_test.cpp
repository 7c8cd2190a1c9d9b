// The package's marker and CRC: the CRC is zlib's, a sealed package checks intact, any
// one damaged byte or a cut or lengthened file is caught, and a package without the
// marker reads as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "setup/format/memory_file.h"
#include "setup/format/package.h"
#include "setup/format/package_integrity.h"

namespace {

// Tests the seal of a package: the CRC arithmetic first, then sealing, then checking packages that
// are whole, altered, cut, lengthened or unmarked. Sealed and Check each wrap bytes in a
// MemoryFile of their own, so a test passes plain vectors from one to the other. Expected CRCs
// come from constants or from a slow bitwise calculation, not from the code under test. NameOf
// turns results into words so that a failed comparison prints a readable name.
const char* NameOf(PackageIntegrity result) {
  switch (result) {
    case PackageIntegrity::NoMarker: return "NoMarker";
    case PackageIntegrity::Intact: return "Intact";
    case PackageIntegrity::Damaged: return "Damaged";
  }
  return "?";
}

// Works on a copy, so the caller's bytes stay as they were whatever the check does.
PackageIntegrity Check(const std::vector<uint8_t>& bytes) {
  MemoryFile file;
  file.Bytes = bytes;
  return CheckPackageIntegrity(MemoryFileAccess(&file));
}

std::vector<uint8_t> Sealed(std::vector<uint8_t> bytes) {
  MemoryFile file;
  file.Bytes = std::move(bytes);
  EXPECT_TRUE(SealPackage(MemoryFileAccess(&file)));
  EXPECT_EQ(file.Position, 0u) << "sealing leaves the file at its start";
  return file.Bytes;
}

// The hand-made package with its first body grown to 140,000 bytes, so that the file
// spans several of the check's 64 KB read blocks.
constexpr uint32_t BodySize = 140000, Growth = BodySize - 5;
// The result has 159 + 139,995 = 140,154 bytes, which is two full 64 KB blocks and a third of
// 9,082 bytes. The size field at 95 must agree with the new body, or the records after it would be
// looked for in the wrong place.
std::vector<uint8_t> LargePackage() {
  std::vector<uint8_t> bytes = GoldenPackage();
  PutWord32(bytes, 95, BodySize);
  std::string body(BodySize, 'h');
  // Since 7 is odd, the values repeat only after 256 bytes and neighbours always differ, so bytes
  // read from a wrong place are likely to change the CRC.
  for (uint32_t i = 0; i < BodySize; i++) body[i] = static_cast<char>(i * 7);
  Splice(bytes, 99, 5, body);
  return bytes;
}

TEST(PackageIntegrity, Crc32IsZlibs) {
  struct Case {
    std::string Bytes;
    uint32_t Crc;  // zlib.crc32
  };
  const Case cases[] = {
      {"", 0u}, {"a", 0xE8B7BE43u}, {"123456789", 0xCBF43926u}, {std::string(3, '\0'), 0xFF41D912u},
  };
  // The size comes from the string and not from a search for a zero, so the row of three zero
  // bytes is really three bytes long.
  for (const Case& c : cases)
    EXPECT_EQ(Crc32(0, c.Bytes.data(), static_cast<uint32_t>(c.Bytes.size())), c.Crc) << '"' << c.Bytes << '"';
  EXPECT_EQ(Crc32(Crc32(0, "1234", 4), "56789", 5), 0xCBF43926u) << "a CRC continued over a second part";
  EXPECT_EQ(Crc32(0, GoldenPackageBytes, GoldenPackageSize), GoldenPackageCrc) << "the hand-made package";
  // The length is 12,500 times eight and three more, so a calculation in steps of eight also has a
  // tail to finish.
  std::vector<uint8_t> pattern(100003);
  for (uint32_t i = 0; i < pattern.size(); i++) pattern[i] = static_cast<uint8_t>(i * 7);
  EXPECT_EQ(Crc32(0, pattern.data(), static_cast<uint32_t>(pattern.size())), 0x06A8BCD2u)
      << "100,003 bytes of i * 7, with zlib.crc32";
}

// The CRC one bit at a time, as the polynomial defines it.
uint32_t BitwiseCrc(const uint8_t* bytes, uint32_t size) {
  // The start value and the final complement cancel out for no bytes: ~0xFFFFFFFF is 0, the CRC of
  // an empty input.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint32_t i = 0; i < size; i++) {
    crc ^= bytes[i];
    // Bits leave at the low end, so the polynomial is in its reflected form. A crc of 2 becomes 1,
    // and a crc of 1 becomes 0xEDB88320.
    for (int k = 0; k < 8; k++) crc = (crc & 1) != 0 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

TEST(PackageIntegrity, Crc32TakesEightBytesAtATimeFromAnyStartAndLength) {
  Crc32Slices slices;
  FillCrc32Slices(slices);
  uint8_t bytes[80];
  for (uint32_t i = 0; i < sizeof(bytes); i++) bytes[i] = static_cast<uint8_t>(i * 151 + 3);
  // Eight starts cover every position within a group of eight bytes, and the sizes run from 0 to
  // whatever is left, 80 bytes from start 0 and 73 from start 7.
  for (uint32_t start = 0; start < 8; start++)
    for (uint32_t size = 0; start + size <= sizeof(bytes); size++) {
      uint32_t bitwise = BitwiseCrc(bytes + start, size);
      EXPECT_EQ(Crc32(0, bytes + start, size), bitwise) << start << ", " << size << " bytewise";
      EXPECT_EQ(Crc32BySlices(slices, 0, bytes + start, size), bitwise) << start << ", " << size;
      // The split often falls inside a group of eight: 17 bytes become 8 and 9. Passing the first
      // CRC in as the start value must give the same result as one call.
      uint32_t half = size / 2;
      EXPECT_EQ(Crc32BySlices(slices, Crc32BySlices(slices, 0, bytes + start, half), bytes + start + half,
                              size - half),
                bitwise)
          << start << ", " << size << " in two parts";
    }
}

TEST(PackageIntegrity, SealWritesMarkerAndCrcAndChecksIntact) {
  std::vector<uint8_t> sealed = Sealed(GoldenPackage());
  // The expected bytes are put together from GoldenPackageCrc without SealPackage, so a mistake in
  // sealing cannot hide in both sides.
  EXPECT_EQ(sealed, SealedGoldenPackage()) << "\"CRC1\" and the CRC at offset 41, nothing else changed";
  EXPECT_EQ(Sealed(sealed), sealed) << "sealing again reads the old seal as zero";
  EXPECT_STREQ(NameOf(Check(sealed)), "Intact");
  EXPECT_STREQ(NameOf(Check(Sealed(LargePackage()))), "Intact");
}

TEST(PackageIntegrity, OneChangedByteAnywhereIsDamage) {
  struct Case {
    const char* What;
    uint32_t Offset;
  };
  // Offsets up to the body are those of the hand-made package. Fields behind the body move by
  // Growth, so the registry root is at 146 + 139,995 = 140,141.
  const Case cases[] = {
      {"signature", 0},
      {"version major", 9},
      {"version minor", 12},
      {"key", 13},
      {"log name", 19},
      {"flags", 29},
      {"file count", 37},
      {"marker first byte", 41},
      {"marker last byte", 44},
      {"CRC first byte", 45},
      {"CRC last byte", 48},
      {"program name length", 49},
      {"program name", 53},
      {"purpose", 61},
      {"licence", 72},
      {"record name", 75},
      {"record size", 95},
      {"body start", 99},
      {"body at the end of the first read block", 65535},
      {"body at the start of the second read block", 65536},
      {"body at the start of the third read block", 131072},
      {"body end", 99 + BodySize - 1},
      {"empty record's name", 104 + Growth},
      {"run at uninstall", 128 + Growth},
      {"registry root", 146 + Growth},
      {"last byte", GoldenPackageSize + Growth - 1},
  };
  const std::vector<uint8_t> sealed = Sealed(LargePackage());
  // The rows index the bytes directly, so a wrong size has to stop the test before an offset runs
  // past the end.
  ASSERT_EQ(sealed.size(), GoldenPackageSize + Growth);
  for (const Case& c : cases) {
    // The masks flip the lowest bit, the highest bit and all bits of the byte. A changed marker
    // must also give Damaged and not NoMarker, although it no longer reads "CRC1".
    for (uint8_t change : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> bytes = sealed;
      bytes[c.Offset] ^= change;
      EXPECT_STREQ(NameOf(Check(bytes)), "Damaged") << c.What << " (offset " << c.Offset << ") xor " << int(change);
    }
  }
}

TEST(PackageIntegrity, ACutOrLengthenedFileIsDamage) {
  const std::vector<uint8_t> sealed = SealedGoldenPackage();
  struct Case {
    const char* What;
    size_t Size;
  };
  const Case cases[] = {
      {"last byte missing", GoldenPackageSize - 1},
      {"cut in the body", 100},
      {"cut after the header", 49},
      {"one zero byte more", GoldenPackageSize + 1},
      {"a block of zeros more", GoldenPackageSize + 20000},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = sealed;
    // Shrinks or grows the copy, filling with zeros. At 49 bytes the marker and the stored CRC are
    // both still there, so the result is Damaged and not NoMarker.
    bytes.resize(c.Size, 0);
    EXPECT_STREQ(NameOf(Check(bytes)), "Damaged") << c.What;
  }
}

TEST(PackageIntegrity, APackageWithoutTheMarkerReadsAsBefore) {
  struct Case {
    const char* What;
    std::string Reserved;
  };
  // The last row has the low three bytes of the right CRC but 00 in place of B3. With neither the
  // marker nor the CRC matching, it counts as a maker's own bytes.
  const Case cases[] = {
      {"zero reserved bytes", std::string(8, '\0')},
      {"the maker's own bytes", "ABCDEFGH"},
      {"a marker of another kind", "CRC2\x86\xb1\x55\x00"},
  };
  static std::vector<uint8_t> transfer(TransferBufferSize);
  static PackageInfo info;
  for (const Case& c : cases) {
    MemoryFile file;
    file.Bytes = GoldenPackage();
    // The third string ends at its \x00 and has length 7; the eighth byte copied is its
    // terminator, which is the zero wanted.
    std::memcpy(&file.Bytes[41], c.Reserved.data(), 8);
    // Starts the check away from offset 0, so that it has to go to the start by itself. The read
    // below does not rewind and relies on where the check leaves the file.
    file.Position = 75;
    EXPECT_STREQ(NameOf(CheckPackageIntegrity(MemoryFileAccess(&file))), "NoMarker") << c.What;
    EXPECT_EQ(file.Position, 0u) << c.What << ": the check leaves the file at its start";
    EXPECT_EQ(ReadWholePackage(MemoryFileAccess(&file), &info, transfer.data(), nullptr, nullptr), PackageOk) << c.What;
  }
}

TEST(PackageIntegrity, AFileShorterThanTheHeaderHasNoMarkerAndCannotBeSealed) {
  // 48 is one byte short of the header: the marker is complete, but the last byte of the CRC is
  // gone.
  for (uint32_t size : {0u, 1u, 48u}) {
    std::vector<uint8_t> bytes = SealedGoldenPackage();
    bytes.resize(size);
    EXPECT_STREQ(NameOf(Check(bytes)), "NoMarker") << size << " bytes: the reader reports the cut";
    MemoryFile file;
    file.Bytes = bytes;
    EXPECT_FALSE(SealPackage(MemoryFileAccess(&file))) << size << " bytes";
    EXPECT_EQ(file.Bytes, bytes) << size << " bytes: nothing written";
  }
}

TEST(PackageIntegrity, AFileThatCannotBeReadFromItsStartIsDamage) {
  MemoryFile file;
  file.Bytes = SealedGoldenPackage();
  FileAccess access = MemoryFileAccess(&file);
  // The bytes are a correctly sealed package, so the failed seek is the only cause of the results
  // below.
  access.Seek = [](void*, uint32_t) { return false; };
  EXPECT_STREQ(NameOf(CheckPackageIntegrity(access)), "Damaged");
  EXPECT_FALSE(SealPackage(access));
}

TEST(PackageIntegrity, DamageHasAMessageOfItsOwn) {
  const std::string text = PackageDamagedText;
  EXPECT_NE(text.find("damaged or incomplete"), std::string::npos) << text;
  EXPECT_NE(text.find("download the archive again"), std::string::npos) << text;
  for (uint32_t result = PackageOk; result <= PackageFileNameRepeated; result++)
    EXPECT_NE(text, PackageResultText(result)) << "reader result " << result;
}

}  // namespace
