/*
 * Reads a package data file from front to back, checks each field as it arrives and stops with a
 * result code at the first one that breaks a rule. ReadPackageHead must succeed first: it clears
 * the info and leaves in it the file count and the offset of the first record, and
 * ReadPackageBodies goes on from there at the file's current position. Offsets are summed up from
 * the lengths read, not asked from the file, so a new field must move both the file and the
 * running position. Stored lengths and the file count are checked before they are used to fill a
 * buffer or index an array.
 */
#include "setup/format/package.h"

#include <cstring>

#include "setup/format/names.h"

// A code without a case gets the general message at the end, so the result is never null. The
// texts are literals and must not be freed.
const char* PackageResultText(uint32_t result) {
  switch (result) {
    case PackageOk: return "The data file was read.";
    case PackageTruncated:
      return "Install Error; the data file ends too early. Please check that archive is fully UnZipped into the same directory as the Setup program.";
    case PackageVersionNotDigits: return "Install Error; the data file's version is not a number.";
    case PackageKeyBad: return "Install Error; the data file's package key is not four letters, digits, - or _.";
    case PackageLogNameBad: return "Install Error; the data file's log name is not a plain file name of at most 8 characters.";
    case PackageTooManyFiles: return "Install Error; the data file holds more than 15 files.";
    case PackageNameTooLong: return "Install Error; the data file's program name is longer than 599 characters.";
    case PackageNameBad: return "Install Error; the data file's program name is not a plain file name.";
    case PackagePurposeTooLong: return "Install Error; the data file's purpose text is longer than 599 characters.";
    case PackageLicenceTooLong: return "Install Error; the data file's licence text is longer than 4095 characters.";
    case PackageFileNameBad: return "Install Error; a file in the data file has a name that is not a plain file name.";
    case PackageBodyTooLarge: return "Install Error; a file in the data file is larger than 512000 bytes.";
    case PackageRunAtUninstallTooLong: return "Install Error; the data file's program to run at uninstall is longer than 599 characters.";
    case PackageRegistryCleanupTooLong: return "Install Error; the data file's registry key or value is longer than 599 characters.";
    case PackageRegistryRootBad: return "Install Error; the data file names a registry root key that does not exist.";
    case PackageExtractFailed: return "Install Error; cannot write the extracted files into the Temp Dir.";
    case PackageFileNameRepeated: return "Install Error; two files in the data file have the same name.";
    case PackageNameIsCatalog:
      return "Install Error; the data file's program name is the name of Setup's catalog folder, Plovane.";
  }
  return "Install Error; the data file cannot be read.";
}

// Compares directly instead of calling isdigit, which is undefined for negative char values.
static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the version digits (major, then three minor) and builds its three forms.
static uint32_t ReadVersion(const FileAccess& file, PackageInfo* info) {
  char digits[4];
  if (!ReadExact(file, digits, 4)) return PackageTruncated;
  uint32_t number = 0;
  // "1205" runs through 1, 12, 120 and 1205. Four digits give at most 9999, so the number cannot
  // overflow.
  for (char c : digits) {
    if (!IsDigit(c)) return PackageVersionNotDigits;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  // "1205" becomes "1.205" with its zero, which fills the 6 bytes exactly.
  const char display[6] = {digits[0], '.', digits[1], digits[2], digits[3], 0};
  std::memcpy(info->DisplayVersion, display, sizeof(display));
  std::memcpy(info->VersionDigits, digits, 4);
  info->VersionDigits[4] = 0;
  info->VersionNumber = number;
  return PackageOk;
}

// Picks the fields out of the raw bytes by the offsets that package.h asserts, then checks key,
// log name and file count in that order, so the first bad one decides the result.
static uint32_t ReadHeader(const FileAccess& file, PackageHeader* header) {
  uint8_t bytes[PackageHeaderSize];
  if (!ReadExact(file, bytes, sizeof(bytes))) return PackageTruncated;
  std::memcpy(header->Key, bytes, 6);
  std::memcpy(header->LogName, bytes + 6, 10);
  header->Flags = LoadWord32(bytes + 16);
  header->SizeKb = LoadWord32(bytes + 20);
  header->FileCount = LoadWord32(bytes + 24);
  std::memcpy(header->Reserved, bytes + 28, 8);
  // The key must end at byte 4 and the log name within the 9 bytes the catalog keeps.
  if (header->Key[4] != 0 || !IsPackageKey(header->Key)) return PackageKeyBad;
  // Byte 5 may hold anything in the file, so it is cleared after the key has passed.
  header->Key[5] = 0;
  // The search for a zero must come first, since IsLogName takes a terminated string and could run
  // on into Flags. A zero found only in byte 9 is refused.
  if (std::memchr(header->LogName, 0, 9) == nullptr || !IsLogName(header->LogName))
    return PackageLogNameBad;
  // The terminator lies within bytes 0 to 8, so byte 9 may still hold a stray value.
  header->LogName[9] = 0;
  // ReadPackageBodies uses this count to index arrays of 15 entries.
  if (header->FileCount > MaxPackageFiles) return PackageTooManyFiles;
  return PackageOk;
}

// A 32-bit length and that many bytes into a buffer of limit + 1 bytes, which is then
// terminated. *position moves on past the field.
static uint32_t ReadText(const FileAccess& file, char* text, uint32_t limit, uint32_t tooLong,
                         uint32_t* position) {
  uint32_t length;
  if (!ReadWord32(file, &length)) return PackageTruncated;
  // A length equal to limit still fits, as the buffer has one more byte for the zero.
  if (length > limit) return tooLong;
  if (!ReadExact(file, text, length)) return PackageTruncated;
  // Clears the whole rest of the buffer: with limit 599, a text of 5 bytes is followed by 595
  // zeros.
  std::memset(text + length, 0, limit + 1 - length);
  *position += 4 + length;
  return PackageOk;
}

// Each step runs only while result is still PackageOk, so after a failure info holds what was read
// up to then and zeros for the fields not reached.
uint32_t ReadPackageHead(const FileAccess& file, PackageInfo* info) {
  std::memset(info, 0, sizeof(*info));
  // Read only to bring the file to offset 9, where the version begins.
  uint8_t signature[PackageSignatureSize];
  if (!ReadExact(file, signature, sizeof(signature))) return PackageTruncated;
  uint32_t result = ReadVersion(file, info);
  if (result == PackageOk) result = ReadHeader(file, &info->Header);
  // The texts begin at 13 + 36 = 49. A program name of 7 bytes then moves position to 49 + 4 + 7 =
  // 60.
  uint32_t position = PackageHeaderOffset + PackageHeaderSize;
  if (result == PackageOk)
    result = ReadText(file, info->ProgramName, MaxPackageTextLength, PackageNameTooLong, &position);
  // An empty name is refused here too. The catalog's name is tested afterwards because it is a
  // plain name and has its own message.
  if (result == PackageOk && !IsPlainName(info->ProgramName)) result = PackageNameBad;
  if (result == PackageOk && !IsProgramName(info->ProgramName)) result = PackageNameIsCatalog;
  if (result == PackageOk)
    result = ReadText(file, info->Purpose, MaxPackageTextLength, PackagePurposeTooLong, &position);
  if (result == PackageOk)
    result = ReadText(file, info->LicenceText, MaxLicenceLength, PackageLicenceTooLong, &position);
  // Marks the first record only when result is PackageOk; after a failure it counts just the texts
  // read so far.
  info->RecordsOffset = position;
  return result;
}

// Reads record index at *position and moves *position on past its body.
static uint32_t ReadFileRecord(const FileAccess& file, PackageInfo* info, uint32_t index,
                               uint32_t* position, uint8_t* transferBuffer, PackageBodySink sink,
                               void* sinkContext) {
  uint8_t bytes[sizeof(PackageFileRecord)];
  if (!ReadExact(file, bytes, sizeof(bytes))) return PackageTruncated;
  char* name = info->FileNames[index];
  std::memcpy(name, bytes, FileNameFieldSize);  // a 20-byte name has no zero of its own
  name[FileNameFieldSize] = 0;
  if (!IsPlainName(name)) return PackageFileNameBad;
  // Windows would take two names that differ only in case for one file, so the second body would
  // replace the first.
  for (uint32_t i = 0; i < index; i++)
    if (SameNameIgnoringCase(info->FileNames[i], name)) return PackageFileNameRepeated;
  uint32_t size = LoadWord32(bytes + FileNameFieldSize);
  // Must come before the read, because the transfer buffer holds no more than MaxBodySize bytes.
  // It also keeps position far below 32 bits: 15 records add at most 15 * 512024 bytes.
  if (size > MaxBodySize) return PackageBodyTooLarge;
  // For a record at 100 with a body of 10 bytes, the body begins at 124 and the next record at
  // 134.
  info->BodyOffsets[index] = *position + sizeof(PackageFileRecord);
  info->BodySizes[index] = size;
  *position = info->BodyOffsets[index] + size;
  if (sink == nullptr) {
    // Passed over: a body that runs past the end of the file leaves the next read short.
    if (!file.Seek(file.Context, *position)) return PackageTruncated;
  } else {
    // The body is read whole before the sink sees it, so a truncated one is never handed on.
    // Bodies of earlier records have already gone to the sink by then.
    if (!ReadExact(file, transferBuffer, size)) return PackageTruncated;
    if (!sink(sinkContext, name, transferBuffer, size)) return PackageExtractFailed;
  }
  // Empty files reach the sink as well but are not counted.
  if (size != 0) info->ExtractedCount++;
  return PackageOk;
}

// The caller passes tooLong because each block has its own message for an over-long text. A block
// code not named here counts as success, so a new failure code needs a line of its own.
static uint32_t BlockResult(uint32_t blockResult, uint32_t tooLong) {
  if (blockResult == BlockTruncated) return PackageTruncated;
  if (blockResult == BlockTooLong) return tooLong;
  if (blockResult == BlockRootKeyBad) return PackageRegistryRootBad;
  return PackageOk;
}

uint32_t ReadPackageBodies(const FileAccess& file, PackageInfo* info, uint8_t* transferBuffer,
                           PackageBodySink sink, void* sinkContext) {
  // Starts again from zero, so a second pass over the same info does not count the records twice.
  info->ExtractedCount = 0;
  uint32_t position = info->RecordsOffset;
  for (uint32_t i = 0; i < info->Header.FileCount; i++) {
    uint32_t result = ReadFileRecord(file, info, i, &position, transferBuffer, sink, sinkContext);
    if (result != PackageOk) return result;
  }
  // Even unused blocks take 2 bytes each, so a last body that was passed over beyond the end of
  // the file is noticed here as a short read.
  uint32_t result = BlockResult(ReadRunAtUninstallBlock(file, &info->RunAtUninstall),
                                PackageRunAtUninstallTooLong);
  if (result != PackageOk) return result;
  return BlockResult(ReadRegistryCleanupBlock(file, &info->RegistryCleanup),
                     PackageRegistryCleanupTooLong);
}

// The sink receives nothing unless the whole head has passed its checks.
uint32_t ReadWholePackage(const FileAccess& file, PackageInfo* info, uint8_t* transferBuffer,
                     PackageBodySink sink, void* sinkContext) {
  uint32_t result = ReadPackageHead(file, info);
  if (result != PackageOk) return result;
  return ReadPackageBodies(file, info, transferBuffer, sink, sinkContext);
}
