// The package beside Setup: opened without sharing for the whole run, so that nobody can
// change it between its check and the copies, checked whole (its CRC, then every field),
// and the one source of the files an install writes.
#pragma once
#include <windows.h>
#include <cstdint>
#include "install/prepared_install.h"

// Opens the package in setupFolder into prepared (PackageFile, Package, TransferBuffer),
// checks it and reads its fields; every body is passed over and read again only when its
// file is written. Returns 0 or a SetupError code; detail (600 bytes) then names what the
// package reader refused.
uint32_t ReadPackage(const char* setupFolder, PreparedInstall& prepared, char* detail);
// Reads the body of file index of package from the open file into buffer
// (TransferBufferSize bytes); false when it cannot be read whole.
bool ReadPackageBody(HANDLE file, const PackageInfo& package, uint32_t index, uint8_t* buffer);
