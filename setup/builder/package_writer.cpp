/*
 * Serialises a package from front to back through the FileAccess callbacks and never seeks, so the
 * order of the calls is the file layout. WritePackage chains the steps with && and stops at the
 * first failed write, leaving in the file what was written before it.
 */
#include "setup/builder/package_writer.h"

#include <cstring>

// "Hi" becomes 02 00 00 00 48 69: the length in little-endian order, then the characters without
// their terminator.
static bool WriteLengthAndText(const FileAccess& file, const char* text) {
  uint32_t length = static_cast<uint32_t>(std::strlen(text));
  return WriteWord32(file, length) && file.Write(file.Context, text, length);
}

// Fields are placed one by one at fixed offsets, so struct padding and the machine's byte order
// cannot change the 36 bytes laid out here.
static bool WriteHeader(const FileAccess& file, const PackageHeader& header) {
  uint8_t bytes[PackageHeaderSize] = {};
  std::memcpy(bytes, header.Key, 6);
  std::memcpy(bytes + 6, header.LogName, 10);
  StoreWord32(bytes + 16, header.Flags);
  StoreWord32(bytes + 20, header.SizeKb);
  StoreWord32(bytes + 24, header.FileCount);
  std::memcpy(bytes + 28, header.Reserved, 8);
  return file.Write(file.Context, bytes, sizeof(bytes));
}

static bool WriteFileRecord(const FileAccess& file, const char* name, const PackageBody& body) {
  uint8_t bytes[sizeof(PackageFileRecord)] = {};
  // The zeroed array pads a short name; one that fills the field is stored without a terminator.
  std::memcpy(bytes, name, BoundedTextLength(name, FileNameFieldSize));
  StoreWord32(bytes + FileNameFieldSize, body.Size);
  return file.Write(file.Context, bytes, sizeof(bytes)) &&
         (body.Size == 0 || file.Write(file.Context, body.Bytes, body.Size));
}

bool WritePackage(const FileAccess& file, const PackageInfo& info, const PackageBody* bodies) {
  // Checked before the first write, so a refused count leaves the file untouched.
  if (info.Header.FileCount > MaxPackageFiles) return false;
  bool written = file.Write(file.Context, PackageSignature, PackageSignatureSize) &&
                 file.Write(file.Context, info.VersionDigits, 4) && WriteHeader(file, info.Header) &&
                 WriteLengthAndText(file, info.ProgramName) &&
                 WriteLengthAndText(file, info.Purpose) && WriteLengthAndText(file, info.LicenceText);
  for (uint32_t i = 0; written && i < info.Header.FileCount; i++)
    written = WriteFileRecord(file, info.FileNames[i], bodies[i]);
  return written && WriteRunAtUninstallBlock(file, info.RunAtUninstall) &&
         WriteRegistryCleanupBlock(file, info.RegistryCleanup);
}
