// The two blocks that tell uninstall what to do besides deleting files. The package
// carries them after its file records and the uninstall log holds the same bytes.
#pragma once
#include <cstdint>
#include "setup/format/file_access.h"

constexpr uint32_t MaxBlockTextLength = 599;

// Length 0 in FileLength: nothing is run (and the parameters are absent).
struct RunAtUninstallBlock {
  uint16_t FileLength;
  char File[600];
  uint16_t ParametersLength;
  char Parameters[600];
};

// Present 0: no registry value is removed.
struct RegistryCleanupBlock {
  uint16_t Present;
  uint32_t RootKey;  // the handle value Windows defines, e.g. 0x80000001 for HKEY_CURRENT_USER
  uint16_t KeyPathLength;
  char KeyPath[600];
  uint16_t ValueNameLength;
  char ValueName[600];
};

// Predefined root keys (HKEY_CLASSES_ROOT 0x80000000 to HKEY_DYN_DATA 0x80000006).
constexpr uint32_t FirstRootKey = 0x80000000u;
constexpr uint32_t LastRootKey = 0x80000006u;

constexpr uint32_t BlockOk = 0;
constexpr uint32_t BlockTruncated = 1;
constexpr uint32_t BlockTooLong = 2;    // a text over 599 bytes
constexpr uint32_t BlockRootKeyBad = 3; // not a predefined root key

// Each reader fills the block (texts zero-terminated) or returns why it could not.
uint32_t ReadRunAtUninstallBlock(const FileAccess& file, RunAtUninstallBlock* block);
uint32_t ReadRegistryCleanupBlock(const FileAccess& file, RegistryCleanupBlock* block);
// Each writer puts the block's bytes back exactly as the reader found them.
bool WriteRunAtUninstallBlock(const FileAccess& file, const RunAtUninstallBlock& block);
bool WriteRegistryCleanupBlock(const FileAccess& file, const RegistryCleanupBlock& block);
