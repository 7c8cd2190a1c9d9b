// What goes when the last package of a catalog goes: the catalog file now, Setup's copy
// and the catalog folder once Setup has ended (or at the next restart of Windows).
#pragma once
#include <windows.h>
#include "catalog_file.h"
#include "setup_session.h"

// Deletes the catalog file (released), then has Setup's copy and the catalog folder removed.
void CleanUpLastPackage(const SetupSession& session, const HeldCatalog& catalog);
// For an uninstall that found no catalog beside it (error is why it could not be opened):
// when its folder is a catalog folder that holds nothing but this Setup, the last
// uninstall stopped after deleting the catalog, and the folder and this copy go as that
// one would have removed them. Returns the report's exit code, NothingToUninstall.
uint32_t EndWithoutCatalog(const SetupSession& session, const HeldCatalog& catalog, DWORD error);
