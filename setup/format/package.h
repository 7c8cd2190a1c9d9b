// The package data file (*.INA): program name, purpose, version, licence, a fixed header,
// up to 15 file bodies and the two blocks for uninstall. Integers are little-endian.
//
//   0   9    signature (not examined)
//   9   1    version major digit
//   10  3    version minor digits
//   13  36   PackageHeader
//   49  4+N  program name, purpose, licence text (32-bit length, then the bytes)
//   ...      PackageFileRecords, RunAtUninstallBlock, RegistryCleanupBlock
#pragma once
#include <cstddef>
#include <cstdint>
#include "setup/format/file_access.h"
#include "setup/format/uninstall_blocks.h"

constexpr uint32_t PackageSignatureSize = 9;
constexpr uint32_t PackageHeaderOffset = 13;
constexpr uint32_t PackageHeaderSize = 36;
constexpr uint32_t MaxPackageTextLength = 599;   // program name and purpose
constexpr uint32_t MaxLicenceLength = 4095;
constexpr uint32_t MaxPackageFiles = 15;
constexpr uint32_t MaxBodySize = 512000;
constexpr uint32_t TransferBufferSize = 512000;
constexpr uint32_t FileNameFieldSize = 20;
constexpr uint32_t MaxLogNameLength = 8;

constexpr uint32_t FlagNoRunChoice = 1;   // "Run Program" is disabled
constexpr uint32_t FlagOftenRunning = 2;  // warn that the program is often running

// The fixed block at offset 13, as stored.
struct PackageHeader {
  char Key[6];        // 4 characters and a zero; byte 5 unused
  char LogName[10];   // at most 8 characters and a zero; the catalog keeps 9 bytes
  uint32_t Flags;
  uint32_t SizeKb;
  uint32_t FileCount;
  uint8_t Reserved[8];  // the builder's marker and CRC (package_integrity.h), or anything
};
static_assert(sizeof(PackageHeader) == 36);
static_assert(offsetof(PackageHeader, LogName) == 6 && offsetof(PackageHeader, Flags) == 16);
static_assert(offsetof(PackageHeader, SizeKb) == 20 && offsetof(PackageHeader, FileCount) == 24);
static_assert(offsetof(PackageHeader, Reserved) == 28);

// The fixed part of a file record; the body of Size bytes follows it.
struct PackageFileRecord {
  char Name[20];      // zero-padded; all 20 bytes when no zero
  uint32_t Size;
};
static_assert(sizeof(PackageFileRecord) == 24 && offsetof(PackageFileRecord, Size) == 20);

// What the reader found. Every text is zero-terminated.
struct PackageInfo {
  char ProgramName[600];
  char Purpose[600];
  char LicenceText[4096];
  char DisplayVersion[6];   // "1.205"
  char VersionDigits[5];    // "1205", as the catalog stores it
  uint32_t VersionNumber;   // 1205
  PackageHeader Header;     // Key and LogName are zero-terminated once read
  char FileNames[15][600];  // Header.FileCount names, in file order
  uint32_t BodyOffsets[15]; // where each record's body begins in the file
  uint32_t BodySizes[15];
  uint32_t RecordsOffset;   // where the first file record begins (after the licence text)
  uint32_t ExtractedCount;  // records whose body is not empty
  RunAtUninstallBlock RunAtUninstall;
  RegistryCleanupBlock RegistryCleanup;
};

// Results of the reader; each has its own message (PackageResultText).
constexpr uint32_t PackageOk = 0;
constexpr uint32_t PackageTruncated = 1;
constexpr uint32_t PackageVersionNotDigits = 2;
constexpr uint32_t PackageKeyBad = 3;
constexpr uint32_t PackageLogNameBad = 4;
constexpr uint32_t PackageTooManyFiles = 5;
constexpr uint32_t PackageNameTooLong = 6;
constexpr uint32_t PackageNameBad = 7;
constexpr uint32_t PackagePurposeTooLong = 8;
constexpr uint32_t PackageLicenceTooLong = 9;
constexpr uint32_t PackageFileNameBad = 10;
constexpr uint32_t PackageBodyTooLarge = 11;
constexpr uint32_t PackageRunAtUninstallTooLong = 12;
constexpr uint32_t PackageRegistryCleanupTooLong = 13;
constexpr uint32_t PackageRegistryRootBad = 14;
constexpr uint32_t PackageExtractFailed = 15;  // the body sink reported a failed write
constexpr uint32_t PackageFileNameRepeated = 16;  // two records of one name (case ignored)
constexpr uint32_t PackageNameIsCatalog = 17;     // the program name is the catalog folder's

// The message for a reader result, for the installer's report.
const char* PackageResultText(uint32_t result);

// Receives each record in file order: its name, and its body in the transfer buffer
// (size 0: an empty file). Returns false when the body could not be written whole.
typedef bool (*PackageBodySink)(void* context, const char* name, const uint8_t* body, uint32_t size);

// Reads and checks everything up to the file records: version, header, name, purpose
// and licence. The file must stand at offset 0.
uint32_t ReadPackageHead(const FileAccess& file, PackageInfo* info);

// Reads the file records, handing each body to sink through the transfer buffer of
// TransferBufferSize bytes, then the two blocks for uninstall. Without a sink the bodies
// are passed over (their offsets and sizes are still taken) and the buffer is not used.
// The file stands after ReadPackageHead; on success it stands after the last block.
uint32_t ReadPackageBodies(const FileAccess& file, PackageInfo* info, uint8_t* transferBuffer,
                           PackageBodySink sink, void* sinkContext);

// Both of the above.
uint32_t ReadWholePackage(const FileAccess& file, PackageInfo* info, uint8_t* transferBuffer,
                     PackageBodySink sink, void* sinkContext);
