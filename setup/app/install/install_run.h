// The install run, from the installer window's Install button or a silent run.
//
// It is a transaction. It writes the new uninstall log first, as the journal
// "<log>.UNA.new" beside the catalog, so that whatever else it writes can be found again;
// then every file as "name.new" beside its target (the copy of Setup too), each flushed;
// it closes the timers that run from the install folder (running_timers.h) and waits until
// no target is in use. Up to here an abandon, a failure or a kill leaves the earlier
// install exactly as it was: the run itself, or the next Setup to start (recovery.h),
// deletes the new files and the journal. Moving the journal over the log
// commits the install; the catalog record follows, then the moves of the files (which the
// next Setup finishes if this one stops among them), and last the uninstall entry, once
// the copy of Setup it starts is whole.
#pragma once
#include <cstdint>
#include "install/install_target.h"
#include "install/prepared_install.h"
#include "setup_session.h"

// Installs the prepared package into target, closing the package and the catalog at the
// end. Writes the closing notice (Install Complete, or what of the record could not be
// written) into notice (600 bytes), the number of timers it closed into *timersClosed,
// and returns ExitDone or ExitRecordIncomplete; ends Setup when the user abandons, the
// timers it closed started again.
uint32_t RunInstall(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                    char* notice, uint32_t* timersClosed);
