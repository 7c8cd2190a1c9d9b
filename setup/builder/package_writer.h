// Writes a package data file (*.INA) from the fields the reader gives back.
#pragma once
#include <cstdint>
#include "setup/format/file_access.h"
#include "setup/format/package.h"

// The signature our packages carry in their first 9 bytes (the reader skips them).
constexpr char PackageSignature[] = "QUIBPACK\x1a";

struct PackageBody {
  const uint8_t* Bytes;
  uint32_t Size;
};

// Writes signature, version, header, texts, info.Header.FileCount records with
// bodies[i], and the two blocks for uninstall. The reserved header bytes are written
// as info.Header holds them. False when a write failed.
bool WritePackage(const FileAccess& file, const PackageInfo& info, const PackageBody* bodies);
