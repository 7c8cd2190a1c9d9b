// Keys are unique in the catalog, log names are not: a package whose log name another
// installed package already has would replace that package's uninstall log.
#pragma once
#include <cstdint>
#include "install/prepared_install.h"

// 0 when no installed package of another key has the log name of the package being
// installed; else LogNameTaken, with message (600 bytes) naming that package.
uint32_t CheckLogNameFree(const PreparedInstall& prepared, char* message);
