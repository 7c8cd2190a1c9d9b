#include "setup/format/uninstall_log.h"

#include <cstring>

#include "setup/format/names.h"

void PrepareUninstallLog(const PackageInfo& package, const char* installFolder, UninstallLog* log) {
  std::memset(log, 0, sizeof(*log));
  log->Version = UninstallLogVersion;
  std::memcpy(log->ProgramName, package.ProgramName, sizeof(log->ProgramName));
  // Copies at most 599 characters; the last byte stays zero from the memset, so the folder is
  // terminated.
  std::strncpy(log->InstallFolder, installFolder, sizeof(log->InstallFolder) - 1);
  log->RunAtUninstall = package.RunAtUninstall;
  // A count above 15 becomes 0, so that no loop over the log runs past FileNames.
  log->FileCount = package.Header.FileCount <= MaxPackageFiles ? package.Header.FileCount : 0;
  std::memcpy(log->FileNames, package.FileNames, sizeof(log->FileNames));
  log->RegistryCleanup = package.RegistryCleanup;
}

// A 16-bit length counting the terminator, then the text and its terminator.
static bool WriteTerminatedText(const FileAccess& file, const char* text) {
  // "Tool" is stored as length 5 and 5 bytes. WriteUninstallLog has limited the text to 599
  // characters, so the cast loses nothing.
  uint16_t length = static_cast<uint16_t>(std::strlen(text) + 1);
  return WriteWord16(file, length) && file.Write(file.Context, text, length);
}

bool WriteUninstallLog(const FileAccess& file, const UninstallLog& log) {
  if (std::strlen(log.ProgramName) > MaxLogTextLength ||
      std::strlen(log.InstallFolder) > MaxLogTextLength || log.FileCount > MaxPackageFiles)
    return false;
  bool written = file.Write(file.Context, UninstallLogMagic, 9) &&
                 WriteTerminatedText(file, log.ProgramName) && WriteText(file, "01") &&
                 WriteTerminatedText(file, log.InstallFolder) &&
                 WriteRunAtUninstallBlock(file, log.RunAtUninstall) &&
                 WriteWord16(file, static_cast<uint16_t>(log.FileCount));
  for (uint32_t i = 0; written && i < log.FileCount; i++) {
    uint16_t length = static_cast<uint16_t>(BoundedTextLength(log.FileNames[i], MaxLogTextLength));
    written = WriteWord16(file, length) && file.Write(file.Context, log.FileNames[i], length);
  }
  written = written && WriteRegistryCleanupBlock(file, log.RegistryCleanup);
  if (!written || log.InstallFolderUtf8[0] == 0) return written;
  return std::strlen(log.InstallFolderUtf8) <= MaxLogTextLength && WriteText(file, Utf8FolderMarker) &&
         WriteTerminatedText(file, log.InstallFolderUtf8);
}

const char* UninstallLogResultText(uint32_t result) {
  switch (result) {
    case LogOk: return "The UnInstall File was read.";
    case LogProgramNameBad: return "UnInstall File Error; the program name is not a plain file name.";
    case LogInstallFolderBad: return "UnInstall File Error; the install folder is not a full folder path.";
  }
  return "UnInstall File Error; the file is damaged.";
}

// A 16-bit length that counts the terminator, then the text with its terminator, which
// must be its only zero.
static bool ReadTerminatedText(const FileAccess& file, char* text) {
  uint16_t length;
  // A length of at least 1 keeps text[length - 1] inside the buffer, and the largest, 600, fills
  // it exactly.
  if (!ReadWord16(file, &length) || length < 1 || length > MaxLogTextLength + 1) return false;
  if (!ReadExact(file, text, length) || text[length - 1] != 0) return false;
  return std::strlen(text) == length - 1u;
}

// A 16-bit length, then the name without terminator. A name with a zero inside is
// emptied, so that uninstall passes over it instead of using a shorter name.
static bool ReadFileName(const FileAccess& file, char* name) {
  uint16_t length;
  if (!ReadWord16(file, &length) || length > MaxLogTextLength) return false;
  if (!ReadExact(file, name, length)) return false;
  name[length] = 0;
  if (std::strlen(name) != length) name[0] = 0;
  return true;
}

static bool ReadVersionDigits(const FileAccess& file, uint32_t* version) {
  char magic[9];
  if (!ReadExact(file, magic, sizeof(magic))) return false;
  *version = 0;
  // Only the digits are examined: "0087" gives 87.
  for (int i = 4; i < 8; i++) {
    if (magic[i] < '0' || magic[i] > '9') return false;
    *version = *version * 10 + static_cast<uint32_t>(magic[i] - '0');
  }
  return true;
}

static bool ReadLogFields(const FileAccess& file, UninstallLog* log) {
  char constant[2];
  if (!ReadVersionDigits(file, &log->Version) || !ReadTerminatedText(file, log->ProgramName) ||
      !ReadExact(file, constant, 2) || !ReadTerminatedText(file, log->InstallFolder))
    return false;
  if (log->Version > 66 && ReadRunAtUninstallBlock(file, &log->RunAtUninstall) != BlockOk)
    return false;
  uint16_t count;
  if (!ReadWord16(file, &count) || count > MaxPackageFiles) return false;
  log->FileCount = count;
  for (uint32_t i = 0; i < log->FileCount; i++)
    if (!ReadFileName(file, log->FileNames[i])) return false;
  if (ReadRegistryCleanupBlock(file, &log->RegistryCleanup) != BlockOk) return false;
  // Whatever else follows is not this version's, and is passed over as before.
  char marker[4];
  if (file.Read(file.Context, marker, sizeof(marker)) != sizeof(marker) ||
      std::memcmp(marker, Utf8FolderMarker, sizeof(marker)) != 0)
    return true;
  return ReadTerminatedText(file, log->InstallFolderUtf8);
}

uint32_t ReadUninstallLog(const FileAccess& file, UninstallLog* log) {
  std::memset(log, 0, sizeof(*log));
  if (!file.Seek(file.Context, 0) || !ReadLogFields(file, log)) return LogDamaged;
  if (!IsPlainName(log->ProgramName)) return LogProgramNameBad;
  if (!IsAbsoluteFolderPath(log->InstallFolder) &&
      !(log->InstallFolderUtf8[0] != 0 && IsAbsoluteFolderPath(log->InstallFolderUtf8)))
    return LogInstallFolderBad;
  return LogOk;
}

bool LoggedFilePath(const UninstallLog& log, uint32_t index, const char* suffix, char* out) {
  // Emptied first, so that each return of false leaves an empty path.
  out[0] = 0;
  if (index >= log.FileCount || !IsPlainName(log.FileNames[index])) return false;
  // No separator is added between folder and name, since InstallFolder already ends in a
  // backslash.
  size_t folder = std::strlen(log.InstallFolder), name = std::strlen(log.FileNames[index]);
  size_t extra = std::strlen(suffix);
  // A folder of 590 and a name of 8 characters fit alone with 598, but with ".new" they make 602
  // and are refused.
  if (folder + name + extra > MaxLogTextLength) return false;
  std::memcpy(out, log.InstallFolder, folder);
  std::memcpy(out + folder, log.FileNames[index], name);
  // The extra byte is the suffix's zero, which ends the path even when the suffix is empty.
  std::memcpy(out + folder + name, suffix, extra + 1);
  return true;
}
