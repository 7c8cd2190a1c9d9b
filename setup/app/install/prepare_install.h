// Install mode: reads and checks the package, holds the catalog, finishes or undoes what
// an earlier Setup left there, and hands what it prepared to the installer window or, with
// /S, to the silent install.
#pragma once
#include <cstdint>
#include "setup_session.h"

// Runs install mode to its end; returns the run's exit code.
uint32_t PrepareInstall(const SetupSession& session);
