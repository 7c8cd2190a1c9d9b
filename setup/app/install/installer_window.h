// The installer window: a modal dialog that shows the package and the choices of an
// install, and runs the install from its Install button.
#pragma once
#include <cstdint>
#include "install/prepared_install.h"
#include "setup_session.h"

// Shows the window over the prepared install; returns, when it closes, the run's exit
// code: the install's, ExitCancelled, or ExitDone after a restart with administrator
// rights.
uint32_t ShowInstallerWindow(const SetupSession& session, PreparedInstall& prepared);
