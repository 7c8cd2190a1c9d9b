/*
 * Removes a catalog record by copying the others to a new file and moving that over the catalog.
 * State.CatalogFile is the source of the copy, so it must be open at the start; it is closed for
 * the move and opened again afterwards.
 */
#include <windows.h>
#include "catalog_file.h"
#include "setup_state.h"
#include "folders.h"
#include "install_files.h"
#include "test_seam.h"
#include "win32_file.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"

namespace {

struct CatalogCopy {
  uint32_t Offset;
  bool Empty;
};

bool FillWithoutRecord(HANDLE file, void* context) {
  auto* copy = static_cast<CatalogCopy*>(context);
  return CopyCatalogWithoutRecord(HandleFileAccess(State.CatalogFile), HandleFileAccess(file), copy->Offset,
                                  &copy->Empty);
}

}  // namespace

bool CatalogFolderPath(const char* name, char* out) {
  return JoinPath(out, State.CatalogFolder, "\\", name);
}

bool RemoveCatalogRecordWhole(uint32_t offset, bool* empty) {
  char path[PathSize];
  char newPath[PathSize];
  if (State.CatalogFile == INVALID_HANDLE_VALUE || !CatalogFolderPath(CatalogFileName, path) ||
      !JoinPath(newPath, path, NewFileSuffix))
    return false;
  CatalogCopy copy = {offset, true};
  // A nonzero result is an error code; the catalog is still open and unchanged then.
  if (WriteFlushedFile(newPath, FillWithoutRecord, &copy)) return false;
  // The handle shares nothing, so the move could not replace the file while it is open.
  CloseCatalog();
  bool replaced = MoveIntoPlace(newPath, path);
  if (!replaced) (void)DeleteFileA(newPath);
  PassStep("catalog replaced", path);
  // Runs after a failed move too, so that the old catalog is held again.
  State.CatalogFile = OpenExclusive(path, OPEN_EXISTING);
  *empty = copy.Empty;
  return replaced;
}

void CloseCatalog() {
  if (State.CatalogFile != INVALID_HANDLE_VALUE) CloseHandle(State.CatalogFile);
  State.CatalogFile = INVALID_HANDLE_VALUE;
}
