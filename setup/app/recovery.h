// What a killed or failed Setup left in the catalog folder, undone or finished by the next
// Setup at its start, while it holds the catalog (so that no other Setup is at work there):
// - an uninstall log being written, "<log>.UNA.new": an install that had not moved any of
//   its files yet, or an uninstall that had removed the files but not yet its record. The
//   new files that log lists are deleted, and it, and the install folder when that is
//   left empty; when no log of that name is in place, the package is gone and the catalog
//   record naming it goes too;
// - the new catalog and the new copy of Setup of a run that stopped before moving them;
// - the new files beside the files of the package this run handles, whose log is in
//   place: an install that stopped while moving its files, which is finished now.
#pragma once
#include <cstdint>
#include "catalog_file.h"
#include "setup_session.h"

struct Recovery {
  bool HandledRecordRemoved;     // the handled package's record went: its uninstall is finished
  char ProgramName[PathSize];    // the program of that package, from its log
};

// handledLogName: the log name of the package this run installs or uninstalls. The
// catalog must be held.
void RecoverCatalogFolder(const SetupSession& session, HeldCatalog& catalog, const char* handledLogName,
                          Recovery* recovery);
