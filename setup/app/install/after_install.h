// The install run and what follows it, the same for the installer window and a silent run.
#pragma once
#include <windows.h>
#include <cstdint>
#include "install/install_target.h"
#include "install/prepared_install.h"
#include "setup_session.h"

// Runs the install into target, makes the chosen shortcuts (Normal mode), shows the
// closing notice over owner (nullptr in a silent run) and only then opens the ReadMe and
// starts the program when chosen or when the install closed it, so that nothing they open
// can hide the notice. Returns the run's exit code.
uint32_t InstallAndFinish(const SetupSession& session, PreparedInstall& prepared, const InstallTarget& target,
                          const InstallChoices& choices, HWND owner);
