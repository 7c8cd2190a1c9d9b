#include <windows.h>
#include <initializer_list>
#include "recovery.h"
#include "bounded_text.h"
#include "catalog_file.h"
#include "folders.h"
#include "log_file.h"
#include "report.h"
#include "text_forms.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/names.h"
#include "setup/format/uninstall_log.h"
#include "common/text.h"
#include "common/wide.h"

namespace {

constexpr char JournalPattern[] = "*.UNA.new";

// The log being looked at; too large for the stack of every caller.
UninstallLog gRecoveredLog;

// Reads the log at path into gRecoveredLog; false when it is missing or cannot be trusted.
bool ReadRecoveredLog(const char* path) {
  return ReadLogFile(path, &gRecoveredLog) == LogOk;
}

// The log name of a journal's file name ("Quib.UNA.new" gives "Quib"), in the ANSI code
// page as the catalog holds it, into logName (600 bytes); false for a name that is not a
// log's.
bool JournalLogName(const wchar_t* fileName, char* logName) {
  char name[PathSize];
  char ending[PathSize];
  JoinPath(ending, UninstallLogExtension, NewFileSuffix);
  uint32_t length = WideToUtf8(fileName, name, PathSize) ? TextLength(name) : 0;
  uint32_t suffix = TextLength(ending);
  if (length <= suffix || !SameNameIgnoringCase(name + length - suffix, ending)) return false;
  name[length - suffix] = 0;
  return Utf8ToAnsi(name, logName, PathSize) && TextLength(logName) <= MaxLogNameLength && IsLogName(logName);
}

void RollBackJournal(HeldCatalog& catalog, const char* logName, const char* handledLogName, Recovery* recovery) {
  const UninstallLog& log = gRecoveredLog;
  char logPath[PathSize], journal[PathSize];
  if (!LogPathOf(catalog, logName, "", logPath) || !LogPathOf(catalog, logName, NewFileSuffix, journal)) return;
  // A journal cut short was being written, before any new file of it existed. The folder
  // goes when it is left empty (a first install made it).
  if (ReadRecoveredLog(journal)) {
    for (uint32_t i = 0; i < log.FileCount; ++i) {
      char path[PathSize];
      if (LoggedFilePath(log, i, NewFileSuffix, path)) (void)DeletePath(path);
    }
    (void)RemoveFolder(log.InstallFolder);
  }
  if (!DeletePath(journal)) return;
  PassStep("rolled back", journal);
  if (PathAttributes(logPath) != INVALID_FILE_ATTRIBUTES) return;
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
  if (!LogPathOf(catalog, handledLogName, "", logPath) || !ReadRecoveredLog(logPath)) return;
  char programFile[PathSize];
  JoinPath(programFile, log.InstallFolder, log.ProgramName, ".exe");
  for (uint32_t i = 0; i < log.FileCount; ++i) {
    char target[PathSize], newPath[PathSize];
    if (!LoggedFilePath(log, i, "", target) || !LoggedFilePath(log, i, NewFileSuffix, newPath) ||
        PathAttributes(newPath) == INVALID_FILE_ATTRIBUTES)
      continue;
    while (!MoveIntoPlace(newPath, target)) {
      const char* running = SamePath(target, programFile) ? log.ProgramName : nullptr;
      if (!AskToRetryWrite(session, log.FileNames[i], running, log.ProgramName, GetLastError(), 0))
        EndSetup(AbandonCode(session, ExitFileInUse));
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
    if (CatalogFolderPath(catalog, stale, path)) (void)DeletePath(path);
  }
  char pattern[PathSize];
  if (!CatalogFolderPath(catalog, JournalPattern, pattern)) return;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Wide(pattern), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      char logName[PathSize];
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && JournalLogName(found.cFileName, logName))
        RollBackJournal(catalog, logName, handledLogName, recovery);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  if (handledLogName[0]) RollForward(session, catalog, handledLogName);
}
