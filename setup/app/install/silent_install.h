// The silent install (/S): no window and no question. It takes the window's default
// choices, the folder of /D= and the scope of /ALLUSERS or /CURRENTUSER, and each
// question's safe answer; the outcome is the exit code and the log.
#pragma once
#include <cstdint>
#include "install/prepared_install.h"
#include "setup_session.h"

// Returns the run's exit code.
uint32_t RunSilentInstall(const SetupSession& session, PreparedInstall& prepared);
