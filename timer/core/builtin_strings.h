// The built-in strings file's bytes compiled into the program (from the same Strings.txt
// that becomes resource 8888), for builds that have no Windows resources.
#pragma once
#include <cstdint>

extern const uint8_t BuiltInStringsBytes[];
extern const uint32_t BuiltInStringsLength;
