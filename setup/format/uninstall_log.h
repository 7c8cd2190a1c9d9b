// The uninstall log "<log name>.UNA" in the catalog folder, in file order:
//   9 magic "PLVA0087U" (bytes 4 to 7: log version digits)
//   2+n program name with its zero (n counts it)     2 "01"
//   2+n install folder with its zero (n counts it)
//   RunAtUninstallBlock (only in logs whose version is above 66)
//   2 file count, then per file 2+n name without zero
//   RegistryCleanupBlock
//   then, only for an install folder that the ANSI code page cannot hold (its field then
//   holds "?" for each character the code page lacks), the folder whole, which readers of
//   earlier versions never reach:
//   4 marker "UTF8"   2+n install folder in UTF-8 with its zero (n counts it)
#pragma once
#include <cstdint>
#include "setup/format/file_access.h"
#include "setup/format/package.h"
#include "setup/format/uninstall_blocks.h"

inline constexpr char UninstallLogMagic[] = "PLVA0087U";
inline constexpr char UninstallLogExtension[] = ".UNA";
constexpr uint32_t UninstallLogVersion = 87;
constexpr uint32_t MaxLogTextLength = 599;
inline constexpr char Utf8FolderMarker[] = "UTF8";

struct UninstallLog {
  uint32_t Version;          // read from the magic; the writer writes 87
  char ProgramName[600];
  char InstallFolder[600];   // ends in a backslash; in the ANSI code page
  char InstallFolderUtf8[600];  // the same folder whole in UTF-8 when the log carries it, else empty
  RunAtUninstallBlock RunAtUninstall;
  uint32_t FileCount;        // at most 15
  char FileNames[15][600];   // uninstall passes over any that is not a plain name
  RegistryCleanupBlock RegistryCleanup;
};

// The log of an install of package into installFolder (ANSI, ending in a backslash); its
// InstallFolderUtf8 is left empty.
void PrepareUninstallLog(const PackageInfo& package, const char* installFolder, UninstallLog* log);

// Writes every field in file order; false when a write failed.
bool WriteUninstallLog(const FileAccess& file, const UninstallLog& log);

constexpr uint32_t LogOk = 0;
constexpr uint32_t LogDamaged = 1;             // short, over-long or malformed
constexpr uint32_t LogProgramNameBad = 2;      // not a plain name
constexpr uint32_t LogInstallFolderBad = 3;    // not an absolute folder path
// Reads the whole log from offset 0 and checks it; every text is zero-terminated. The
// install folder must be an absolute folder path in one of its two forms.
uint32_t ReadUninstallLog(const FileAccess& file, UninstallLog* log);
const char* UninstallLogResultText(uint32_t result);

// The name of the file an install writes beside each target before moving it over it.
inline constexpr char NewFileSuffix[] = ".new";

// The path of the log's file index inside its install folder, followed by suffix ("" or
// NewFileSuffix), into out (600 bytes). False, with out empty, for a name that is not a
// plain name (it could lead outside the folder) or a path longer than 599 characters:
// nothing is done to such a name.
bool LoggedFilePath(const UninstallLog& log, uint32_t index, const char* suffix, char* out);
