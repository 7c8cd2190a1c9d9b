#include <windows.h>
#include "uninstall/last_package.h"
#include "bounded_text.h"
#include "folders.h"
#include "report.h"
#include "restart_deletions.h"
#include "run_log.h"
#include "test_seam.h"
#include "uninstall/self_removal.h"
#include "setup/format/catalog.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

// Setup's copy and the catalog folder. Deletion at the next restart needs administrator
// rights; for an install for the current user a helper removes them once this Setup has
// ended.
void RemoveSetupCopyAndFolder(const SetupSession& session, const HeldCatalog& catalog) {
  if (!session.MachineScope && StartSelfRemoval(session.SetupFile, catalog.Folder)) {
    LogLine("Removed once Setup has ended", catalog.Folder);
  } else {
    DeleteAtRestart(session.SetupFile, catalog.Folder);
    LogLine("Removed at the next restart", catalog.Folder);
  }
  PassStep("folder removal");
}

// True when folder holds no file and no folder other than Setup.exe.
bool HoldsOnlySetup(const char* folder) {
  char pattern[PathSize];
  if (!JoinPath(pattern, folder, "\\*")) return false;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Wide(pattern), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  bool only = true;
  do {
    const wchar_t* name = found.cFileName;
    bool dots = name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));  // "." or ".."
    only = dots || CompareStringOrdinal(name, -1, L"Setup.exe", -1, TRUE) == CSTR_EQUAL;
  } while (only && FindNextFileW(search, &found));
  FindClose(search);
  return only;
}

}  // namespace

// The catalog first: a Setup stopped after that and started again finds no catalog in a
// catalog folder that holds only itself, and removes the rest (EndWithoutCatalog).
void CleanUpLastPackage(const SetupSession& session, const HeldCatalog& catalog) {
  char catalogPath[PathSize];
  if (CatalogFolderPath(catalog, CatalogFileName, catalogPath)) (void)DeletePath(catalogPath);
  PassStep("catalog deleted", catalogPath);
  RemoveSetupCopyAndFolder(session, catalog);
}

uint32_t EndWithoutCatalog(const SetupSession& session, const HeldCatalog& catalog, DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND && IsCatalogFolder(catalog.Folder) && HoldsOnlySetup(catalog.Folder))
    RemoveSetupCopyAndFolder(session, catalog);
  return ReportSetupError(session, NothingToUninstall);
}
