// Uninstall mode: removes the package whose key ends the first argument, from its
// catalog record and its uninstall log in Setup's own folder (the catalog folder, since
// the uninstall command starts Setup's copy there).
#pragma once
#include <cstdint>
#include "bounded_text.h"
#include "catalog_file.h"
#include "setup_session.h"
#include "setup/format/catalog.h"
#include "setup/format/uninstall_log.h"

// One uninstall: the catalog it holds, the key it removes, and what it read of them.
struct UninstallRun {
  HeldCatalog Catalog;     // Setup's own folder
  const char* Key;         // the last four characters of the uninstall argument
  CatalogRecord Record;    // the package's record, once found
  uint32_t Offset;         // where the record lies in the catalog
  char LogPath[PathSize];  // the package's uninstall log
  UninstallLog Log;        // as read from it
};

// Runs uninstall mode to its end; returns the run's exit code.
uint32_t RunUninstall(const SetupSession& session);
