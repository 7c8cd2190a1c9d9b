#include "setup/format/package_integrity.h"

#include <cstring>

namespace {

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
  Crc32Slices slices;
  FillCrc32Slices(slices);
  uint8_t block[CheckBlockSize];
  uint32_t count;
  while ((count = file.Read(file.Context, block, sizeof(block))) > 0) {
    for (uint32_t at = PackageIntegrityOffset; at < IntegrityEnd; at++) {
      if (at < result->Size || at - result->Size >= count) continue;
      result->Reserved[at - PackageIntegrityOffset] = block[at - result->Size];
      block[at - result->Size] = 0;
    }
    result->Crc = Crc32BySlices(slices, result->Crc, block, count);
    result->Size += count;
    if (result->Size > UINT32_MAX - sizeof(block)) return false;
  }
  return file.Seek(file.Context, 0);
}

}  // namespace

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
