// The Start-menu, desktop and Quick Launch shortcuts that an install makes, in the places
// of shortcut_places.h, through the shell-link object.
#pragma once
#include "install/install_target.h"
#include "setup_session.h"
#include "setup/format/package.h"

// Makes the shortcuts of choices to the files of target; the "Remove" link starts
// setupCopy, Setup's copy in the catalog folder, with a backslash and the package's key.
void CreateShortcuts(const SetupSession& session, const PackageInfo& package, const InstallTarget& target,
                     const InstallChoices& choices, const char* setupCopy);
