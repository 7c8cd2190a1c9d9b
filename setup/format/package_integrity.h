// The package's own check against a damaged or incomplete download. The builder puts a
// marker and a CRC-32 into the header's 8 reserved bytes (file offsets 41..48):
//
//   41  4  PackageIntegrityMarker ("CRC1")
//   45  4  CRC-32 of the whole file with these 8 bytes read as zero, little-endian
//
// A package without the marker (the reserved bytes hold anything else) is read without
// this check; the reader checks it field by field as every package.
#pragma once
#include <cstddef>
#include <cstdint>
#include "common/crc32.h"
#include "setup/format/file_access.h"
#include "setup/format/package.h"

inline constexpr char PackageIntegrityMarker[] = "CRC1";
constexpr uint32_t PackageIntegrityOffset = PackageHeaderOffset + offsetof(PackageHeader, Reserved);
constexpr uint32_t PackageIntegritySize = sizeof(PackageHeader::Reserved);

// What Setup shows for a package that fails its check.
inline constexpr char PackageDamagedText[] =
    "Install Error; the data file is damaged or incomplete. Please download the archive again "
    "and UnZip it fully into the same directory as the Setup program. Nothing was installed.";

enum class PackageIntegrity { NoMarker, Intact, Damaged };

// Reads the whole file from its start and checks its CRC. A file with the marker is
// Intact or Damaged; so is one whose marker alone was damaged (its CRC still matches).
// Anything else is NoMarker. The file stands at offset 0 afterwards.
PackageIntegrity CheckPackageIntegrity(const FileAccess& file);

// Writes the marker and the CRC of the whole file into its reserved header bytes. The
// file stands at offset 0 afterwards. False when the file is shorter than the header or
// a read, seek or write failed.
bool SealPackage(const FileAccess& file);
