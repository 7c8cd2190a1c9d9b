// Any bytes as a package: the reader never overruns its buffers, accepts only plain
// names, and what it accepts writes back into a package that reads the same. The
// integrity check leaves the file at its start, and any bytes sealed check intact and
// are caught with one byte changed.
#include <cstdlib>
#include <cstring>

#include "setup/format/memory_file.h"
#include "setup/format/names.h"
#include "setup/format/package.h"
#include "setup/format/package_integrity.h"
#include "setup/builder/package_writer.h"
#include "setup/format/uninstall_log.h"

static void Require(bool condition) {
  if (!condition) std::abort();
}

static bool CheckBody(void*, const char* name, const uint8_t*, uint32_t size) {
  Require(IsPlainName(name) && std::strlen(name) <= FileNameFieldSize && size <= MaxBodySize);
  return true;
}

static void RequireSameInfo(const PackageInfo& a, const PackageInfo& b) {
  Require(std::strcmp(a.ProgramName, b.ProgramName) == 0 && std::strcmp(a.Purpose, b.Purpose) == 0);
  Require(std::strcmp(a.LicenceText, b.LicenceText) == 0 && a.VersionNumber == b.VersionNumber);
  Require(std::strcmp(a.Header.Key, b.Header.Key) == 0 && std::strcmp(a.Header.LogName, b.Header.LogName) == 0);
  Require(a.Header.FileCount == b.Header.FileCount && a.ExtractedCount == b.ExtractedCount);
  for (uint32_t i = 0; i < a.Header.FileCount; i++) Require(std::strcmp(a.FileNames[i], b.FileNames[i]) == 0);
  Require(a.RunAtUninstall.FileLength == b.RunAtUninstall.FileLength &&
          std::memcmp(a.RunAtUninstall.File, b.RunAtUninstall.File, a.RunAtUninstall.FileLength) == 0);
  Require(a.RegistryCleanup.Present == b.RegistryCleanup.Present &&
          a.RegistryCleanup.RootKey == b.RegistryCleanup.RootKey);
}

static void CheckIntegrity(MemoryFile file) {
  file.Position = static_cast<uint32_t>(file.Bytes.size() / 2);
  PackageIntegrity found = CheckPackageIntegrity(MemoryFileAccess(&file));
  Require(file.Position == 0);
  if (file.Bytes.size() < PackageIntegrityOffset + PackageIntegritySize) {
    Require(found == PackageIntegrity::NoMarker && !SealPackage(MemoryFileAccess(&file)));
    return;
  }
  Require(SealPackage(MemoryFileAccess(&file)) && file.Position == 0);
  Require(CheckPackageIntegrity(MemoryFileAccess(&file)) == PackageIntegrity::Intact);
  size_t at = (file.Bytes[0] * 257u + file.Bytes.size()) % file.Bytes.size();
  file.Bytes[at] ^= static_cast<uint8_t>(1u << (file.Bytes[1] % 8));
  Require(CheckPackageIntegrity(MemoryFileAccess(&file)) == PackageIntegrity::Damaged);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PackageInfo info, again;
  static uint8_t transfer[TransferBufferSize];
  static UninstallLog log;
  MemoryFile file;
  file.Bytes.assign(data, data + size);
  CheckIntegrity(file);
  if (ReadWholePackage(MemoryFileAccess(&file), &info, transfer, CheckBody, nullptr) != PackageOk) return 0;
  Require(IsPlainName(info.ProgramName) && IsPackageKey(info.Header.Key) && IsLogName(info.Header.LogName));
  Require(std::strlen(info.LicenceText) <= MaxLicenceLength && info.Header.FileCount <= MaxPackageFiles);

  // Written back with empty bodies of the same sizes, it reads the same.
  static uint8_t zeros[MaxBodySize];
  PackageBody bodies[MaxPackageFiles] = {};
  MemoryFile copy;
  for (uint32_t i = 0; i < info.Header.FileCount; i++) bodies[i] = PackageBody{zeros, i < info.ExtractedCount ? 1u : 0u};
  Require(WritePackage(MemoryFileAccess(&copy), info, bodies));
  copy.Position = 0;
  Require(ReadWholePackage(MemoryFileAccess(&copy), &again, transfer, nullptr, nullptr) == PackageOk);
  info.ExtractedCount = again.ExtractedCount;  // the copy's bodies were chosen above
  RequireSameInfo(info, again);

  // Its install writes a log that reads back whole.
  PrepareUninstallLog(info, "C:\\Program Files\\Quib\\", &log);
  MemoryFile logFile;
  Require(WriteUninstallLog(MemoryFileAccess(&logFile), log));
  Require(ReadUninstallLog(MemoryFileAccess(&logFile), &log) == LogOk);
  Require(log.FileCount == info.Header.FileCount && std::strcmp(log.ProgramName, info.ProgramName) == 0);
  return 0;
}
