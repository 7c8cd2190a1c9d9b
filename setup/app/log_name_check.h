// Keys are unique in the catalog, log names are not: a package whose log name another
// installed package already has would replace that package's uninstall log.
#pragma once
#include <cstdint>

// 0 when no installed package of another key has the log name of the package being
// installed; else LogNameTaken, with message (600 bytes) naming that package. The catalog
// file must be open.
uint32_t CheckLogNameFree(char* message);
