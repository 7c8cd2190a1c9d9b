// The catalog file "Plovane.UNA" in the catalog folder, as Setup holds it: open without
// sharing from the start of a run to its end, which keeps two Setups from writing in the
// catalog folder at once. Records are written in place (catalog.h says why that is
// safe); a record is removed by writing the whole catalog without it as a new file and
// moving that over the catalog, so that no reader ever sees it half rewritten.
#pragma once
#include <windows.h>
#include <cstdint>
#include "bounded_text.h"

// A catalog folder and its catalog file while a run holds it.
struct HeldCatalog {
  char Folder[PathSize];  // without a trailing backslash
  HANDLE File;            // INVALID_HANDLE_VALUE while not held
};

// The catalog's folder, a backslash and name, into out (600 bytes).
bool CatalogFolderPath(const HeldCatalog& catalog, const char* name, char* out);
// Removes the record at offset and holds the catalog again; *empty tells whether any
// record is left. False when the catalog could not be replaced (it is then as before).
bool RemoveCatalogRecordWhole(HeldCatalog& catalog, uint32_t offset, bool* empty);
// Closes the catalog if it is open.
void CloseCatalog(HeldCatalog& catalog);
