#include <windows.h>
#include <initializer_list>
#include "recovery.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "report.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/names.h"
#include "setup/format/uninstall_log.h"
#include "common/text.h"

namespace {

constexpr char JournalPattern[] = "*.UNA.new";

// The log being looked at; too large for the stack of every caller.
UninstallLog gRecoveredLog;

// Reads the log at path into gRecoveredLog; false when it is missing or cannot be trusted.
bool ReadLogFile(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool read = ReadUninstallLog(HandleFileAccess(file), &gRecoveredLog) == LogOk;
  CloseHandle(file);
  return read;
}

// The log name of a journal's file name ("Quib.UNA.new" gives "Quib"); false for a name
// that is not a log's.
bool JournalLogName(const char* fileName, char* logName) {
  char ending[PathSize];
  JoinPath(ending, UninstallLogExtension, NewFileSuffix);
  uint32_t length = TextLength(fileName), suffix = TextLength(ending);
  if (length <= suffix || length - suffix > MaxLogNameLength || lstrcmpiA(fileName + length - suffix, ending) != 0)
    return false;
  BoundedCopy(logName, length - suffix + 1, fileName);
  return IsLogName(logName);
}

void RollBackJournal(HeldCatalog& catalog, const char* logName, const char* handledLogName, Recovery* recovery) {
  const UninstallLog& log = gRecoveredLog;
  char logPath[PathSize], journal[PathSize];
  if (!CatalogFolderPath(catalog, logName, logPath) || !BoundedAppend(logPath, PathSize, UninstallLogExtension) ||
      !JoinPath(journal, logPath, NewFileSuffix))
    return;
  // A journal cut short was being written, before any new file of it existed. The folder
  // goes when it is left empty (a first install made it).
  if (ReadLogFile(journal)) {
    for (uint32_t i = 0; i < log.FileCount; ++i) {
      char path[PathSize];
      if (LoggedFilePath(log, i, NewFileSuffix, path)) (void)DeleteFileA(path);
    }
    (void)RemoveDirectoryA(log.InstallFolder);
  }
  if (!DeleteFileA(journal)) return;
  PassStep("rolled back", journal);
  if (GetFileAttributesA(logPath) != INVALID_FILE_ATTRIBUTES) return;
  CatalogRecord record;
  uint32_t offset;
  bool empty;
  if (catalog.File == INVALID_HANDLE_VALUE ||
      !FindCatalogRecordOfLog(HandleFileAccess(catalog.File), logName, &record, &offset) ||
      !RemoveCatalogRecordWhole(catalog, offset, &empty) || !SameNameIgnoringCase(logName, handledLogName))
    return;
  recovery->HandledRecordRemoved = true;
  BoundedCopy(recovery->ProgramName, PathSize, log.ProgramName);
}

// Moves the new files that the handled package's log lists over their files.
void RollForward(const SetupSession& session, const HeldCatalog& catalog, const char* handledLogName) {
  const UninstallLog& log = gRecoveredLog;
  char logPath[PathSize];
  if (!CatalogFolderPath(catalog, handledLogName, logPath) || !BoundedAppend(logPath, PathSize, UninstallLogExtension) ||
      !ReadLogFile(logPath))
    return;
  char programFile[PathSize];
  JoinPath(programFile, log.InstallFolder, log.ProgramName, ".exe");
  for (uint32_t i = 0; i < log.FileCount; ++i) {
    char target[PathSize], newPath[PathSize];
    if (!LoggedFilePath(log, i, "", target) || !LoggedFilePath(log, i, NewFileSuffix, newPath) ||
        GetFileAttributesA(newPath) == INVALID_FILE_ATTRIBUTES)
      continue;
    while (!MoveIntoPlace(newPath, target)) {
      const char* running = lstrcmpiA(target, programFile) == 0 ? log.ProgramName : nullptr;
      if (!AskToRetryWrite(session, log.FileNames[i], running, log.ProgramName, GetLastError(), 0))
        EndSetup(session, AbandonCode(session, ExitFileInUse));
    }
    PassStep("finished", target);
  }
}

}  // namespace

void RecoverCatalogFolder(const SetupSession& session, HeldCatalog& catalog, const char* handledLogName,
                          Recovery* recovery) {
  recovery->HandledRecordRemoved = false;
  recovery->ProgramName[0] = 0;
  for (const char* stale : {"Plovane.UNA.new", "Setup.exe.new"}) {
    char path[PathSize];
    if (CatalogFolderPath(catalog, stale, path)) (void)DeleteFileA(path);
  }
  char pattern[PathSize];
  if (!CatalogFolderPath(catalog, JournalPattern, pattern)) return;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      char logName[MaxLogNameLength + 1];
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && JournalLogName(found.cFileName, logName))
        RollBackJournal(catalog, logName, handledLogName, recovery);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  if (handledLogName[0]) RollForward(session, catalog, handledLogName);
}
