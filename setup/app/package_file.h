// The package beside Setup: opened without sharing for the whole run, so that nobody can
// change it between its check and the copies, checked whole (its CRC, then every field),
// and the one source of the files an install writes.
#pragma once
#include <cstdint>

// Opens the package beside Setup, checks it and reads its fields; every body is passed
// over and read again only when its file is written. Returns 0 or a SetupError code;
// detail (600 bytes) then names what the package reader refused.
uint32_t ReadPackage(char* detail);
// Reads the body of file index from the package into the transfer buffer; false when it
// cannot be read whole.
bool ReadPackageBody(uint32_t index);
