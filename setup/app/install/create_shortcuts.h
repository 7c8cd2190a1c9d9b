// The Start-menu, desktop and Quick Launch shortcuts that an install makes, in the places
// of shortcut_places.h, through the shell-link object.
#pragma once
#include "install/install_target.h"
#include "install/prepared_install.h"

// Makes the shortcuts of choices to the files of target, each starting in the install
// folder; the "Remove" link starts Setup's copy in the catalog folder with a backslash
// and the package's key.
void CreateShortcuts(const PreparedInstall& prepared, const InstallTarget& target, const InstallChoices& choices);
