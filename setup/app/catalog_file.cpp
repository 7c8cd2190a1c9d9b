/*
 * Takes a record out of the held catalog by writing the others to a new file and moving that over
 * the old one. The held handle is closed for the move and opened again after it, so File changes
 * during the call and can end as INVALID_HANDLE_VALUE.
 */
#include <windows.h>
#include "catalog_file.h"
#include "folders.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"
#include "common/wide.h"

namespace {

struct CatalogCopy {
  HANDLE From;
  uint32_t Offset;
  bool Empty;
};

bool FillWithoutRecord(HANDLE file, void* context) {
  auto* copy = static_cast<CatalogCopy*>(context);
  return CopyCatalogWithoutRecord(HandleFileAccess(copy->From), HandleFileAccess(file), copy->Offset, &copy->Empty);
}

}  // namespace

bool CatalogFolderPath(const HeldCatalog& catalog, const char* name, char* out) {
  return JoinPath(out, catalog.Folder, "\\", name);
}

bool RemoveCatalogRecordWhole(HeldCatalog& catalog, uint32_t offset, bool* empty) {
  char path[PathSize];
  char newPath[PathSize];
  if (catalog.File == INVALID_HANDLE_VALUE || !CatalogFolderPath(catalog, CatalogFileName, path) ||
      !JoinPath(newPath, path, NewFileSuffix))
    return false;
  CatalogCopy copy = {catalog.File, offset, true};
  // Nonzero is the error of the write; the catalog is still open and unchanged then.
  if (WriteFlushedFile(newPath, FillWithoutRecord, &copy)) return false;
  CloseCatalog(catalog);
  bool replaced = MoveIntoPlace(newPath, path);
  if (!replaced) (void)DeletePath(newPath);
  PassStep("catalog replaced", path);
  // Opened again even when the move failed, so that the run goes on holding whichever catalog is
  // there.
  catalog.File = OpenExclusive(path, OPEN_EXISTING);
  *empty = copy.Empty;
  return replaced;
}

void CloseCatalog(HeldCatalog& catalog) {
  if (catalog.File != INVALID_HANDLE_VALUE) CloseHandle(catalog.File);
  catalog.File = INVALID_HANDLE_VALUE;
}
