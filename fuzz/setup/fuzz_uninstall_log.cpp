// Any bytes as an uninstall log: the reader never overruns its buffers, accepts only a
// plain program name and an absolute install folder (the ANSI one or the UTF-8 one that
// follows the last block), and what it accepts writes back into a log that reads the same.
#include <cstdlib>
#include <cstring>

#include "setup/format/memory_file.h"
#include "setup/format/names.h"
#include "setup/format/uninstall_log.h"

static void Require(bool condition) {
  if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static UninstallLog log, again;
  MemoryFile file;
  file.Bytes.assign(data, data + size);
  uint32_t result = ReadUninstallLog(MemoryFileAccess(&file), &log);
  Require(std::strlen(log.ProgramName) < 600 && std::strlen(log.InstallFolder) < 600);
  if (result != LogOk) return 0;
  Require(IsPlainName(log.ProgramName) && log.FileCount <= 15 &&
          (IsAbsoluteFolderPath(log.InstallFolder) || IsAbsoluteFolderPath(log.InstallFolderUtf8)));
  for (uint32_t i = 0; i < log.FileCount; i++) {
    Require(std::strlen(log.FileNames[i]) <= MaxLogTextLength);
    IsPlainName(log.FileNames[i]);
  }
  MemoryFile copy;
  Require(WriteUninstallLog(MemoryFileAccess(&copy), log));
  Require(ReadUninstallLog(MemoryFileAccess(&copy), &again) == LogOk);
  Require(std::strcmp(log.ProgramName, again.ProgramName) == 0 &&
          std::strcmp(log.InstallFolder, again.InstallFolder) == 0 &&
          std::strcmp(log.InstallFolderUtf8, again.InstallFolderUtf8) == 0 && log.FileCount == again.FileCount);
  for (uint32_t i = 0; i < log.FileCount; i++) Require(std::strcmp(log.FileNames[i], again.FileNames[i]) == 0);
  Require(std::memcmp(&log.RunAtUninstall, &again.RunAtUninstall, sizeof(log.RunAtUninstall)) == 0 ||
          log.Version <= 66);
  return 0;
}
