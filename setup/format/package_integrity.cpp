#include "setup/format/package_integrity.h"

#include <array>
#include <cstring>

namespace {

// Eight tables for slice-by-8: table 0 is the bytewise table of the reflected polynomial;
// table k gives the CRC of a byte followed by k zero bytes, so that eight bytes are taken
// in one step of eight look-ups.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; n++) {
    uint32_t c = n;
    for (int k = 0; k < 8; k++) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; n++)
    for (int k = 1; k < 8; k++) tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
  return tables;
}

constexpr CrcTables Tables = MakeCrcTables();

// The file is read in blocks of this size for its check.
constexpr uint32_t CheckBlockSize = 65536;

constexpr uint32_t IntegrityEnd = PackageIntegrityOffset + PackageIntegritySize;

struct FileCrc {
  uint32_t Crc;
  uint32_t Size;
  uint8_t Reserved[PackageIntegritySize];  // the stored bytes, as read
};

// The CRC of the whole file from offset 0 with the reserved bytes read as zero; the
// stored reserved bytes are kept aside. False when a seek failed or the file is too
// large for a 32-bit size (far beyond any package).
bool ComputeFileCrc(const FileAccess& file, FileCrc* result) {
  *result = FileCrc{};
  if (!file.Seek(file.Context, 0)) return false;
  uint8_t block[CheckBlockSize];
  uint32_t count;
  while ((count = file.Read(file.Context, block, sizeof(block))) > 0) {
    for (uint32_t at = PackageIntegrityOffset; at < IntegrityEnd; at++) {
      if (at < result->Size || at - result->Size >= count) continue;
      result->Reserved[at - PackageIntegrityOffset] = block[at - result->Size];
      block[at - result->Size] = 0;
    }
    result->Crc = Crc32(result->Crc, block, count);
    result->Size += count;
    if (result->Size > UINT32_MAX - sizeof(block)) return false;
  }
  return file.Seek(file.Context, 0);
}

}  // namespace

uint32_t Crc32(uint32_t previous, const void* bytes, uint32_t size) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint32_t crc = ~previous;
  for (; size >= 8; size -= 8, p += 8) {
    uint32_t low = crc ^ LoadWord32(p);
    uint32_t high = LoadWord32(p + 4);
    crc = Tables[7][low & 0xFF] ^ Tables[6][(low >> 8) & 0xFF] ^ Tables[5][(low >> 16) & 0xFF] ^
          Tables[4][low >> 24] ^ Tables[3][high & 0xFF] ^ Tables[2][(high >> 8) & 0xFF] ^
          Tables[1][(high >> 16) & 0xFF] ^ Tables[0][high >> 24];
  }
  for (; size > 0; size--, p++) crc = Tables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

PackageIntegrity CheckPackageIntegrity(const FileAccess& file) {
  FileCrc found;
  if (!ComputeFileCrc(file, &found)) return PackageIntegrity::Damaged;
  if (found.Size < IntegrityEnd) return PackageIntegrity::NoMarker;
  // Zero reserved bytes: a package made without the marker, by a builder that left them
  // zero (no single damaged byte makes them).
  static const uint8_t zeros[PackageIntegritySize] = {};
  if (std::memcmp(found.Reserved, zeros, PackageIntegritySize) == 0) return PackageIntegrity::NoMarker;
  bool marked = std::memcmp(found.Reserved, PackageIntegrityMarker, 4) == 0;
  bool matches = LoadWord32(found.Reserved + 4) == found.Crc;
  if (marked) return matches ? PackageIntegrity::Intact : PackageIntegrity::Damaged;
  return matches ? PackageIntegrity::Damaged : PackageIntegrity::NoMarker;
}

bool SealPackage(const FileAccess& file) {
  FileCrc found;
  if (!ComputeFileCrc(file, &found) || found.Size < IntegrityEnd) return false;
  uint8_t seal[PackageIntegritySize];
  std::memcpy(seal, PackageIntegrityMarker, 4);
  StoreWord32(seal + 4, found.Crc);
  return file.Seek(file.Context, PackageIntegrityOffset) && file.Write(file.Context, seal, sizeof(seal)) &&
         file.Seek(file.Context, 0);
}
