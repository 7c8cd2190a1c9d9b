/*
 * Reads and writes the two uninstall blocks as length-prefixed fields at the file's current
 * position, without seeking, so calls must follow the stored order. Each reader first empties the
 * fields that a short form of its block leaves out. The writers leave out the same fields on the
 * same conditions, so a change to one side needs the same change on the other.
 */
#include "setup/format/uninstall_blocks.h"

// A 16-bit length and that many bytes into a 600-byte buffer, zero-terminated.
static uint32_t ReadBlockText(const FileAccess& file, uint16_t* length, char* text) {
  if (!ReadWord16(file, length)) return BlockTruncated;
  // Checked before the read: 599 bytes and the zero fill the buffer exactly.
  if (*length > MaxBlockTextLength) return BlockTooLong;
  if (!ReadExact(file, text, *length)) return BlockTruncated;
  text[*length] = 0;
  return BlockOk;
}

uint32_t ReadRunAtUninstallBlock(const FileAccess& file, RunAtUninstallBlock* block) {
  block->File[0] = 0;
  block->Parameters[0] = 0;
  block->ParametersLength = 0;
  uint32_t result = ReadBlockText(file, &block->FileLength, block->File);
  // With no file to run, the parameters' length is not stored either; reading it would take bytes
  // of whatever follows the block.
  if (result != BlockOk || block->FileLength == 0) return result;
  return ReadBlockText(file, &block->ParametersLength, block->Parameters);
}

uint32_t ReadRegistryCleanupBlock(const FileAccess& file, RegistryCleanupBlock* block) {
  block->RootKey = 0;
  block->KeyPathLength = block->ValueNameLength = 0;
  block->KeyPath[0] = block->ValueName[0] = 0;
  if (!ReadWord16(file, &block->Present)) return BlockTruncated;
  // Any other value than 0 means that the key and value follow.
  if (block->Present == 0) return BlockOk;
  if (!ReadWord32(file, &block->RootKey)) return BlockTruncated;
  // Both ends of the range are valid root keys.
  if (block->RootKey < FirstRootKey || block->RootKey > LastRootKey) return BlockRootKeyBad;
  uint32_t result = ReadBlockText(file, &block->KeyPathLength, block->KeyPath);
  if (result != BlockOk) return result;
  return ReadBlockText(file, &block->ValueNameLength, block->ValueName);
}

// The limit keeps the write inside the 600-byte text and refuses what ReadBlockText would not read
// back.
static bool WriteBlockText(const FileAccess& file, uint16_t length, const char* text) {
  if (length > MaxBlockTextLength) return false;
  return WriteWord16(file, length) && file.Write(file.Context, text, length);
}

bool WriteRunAtUninstallBlock(const FileAccess& file, const RunAtUninstallBlock& block) {
  if (!WriteBlockText(file, block.FileLength, block.File)) return false;
  // An empty file name ends the block after its 2 length bytes, as the reader expects.
  return block.FileLength == 0 || WriteBlockText(file, block.ParametersLength, block.Parameters);
}

bool WriteRegistryCleanupBlock(const FileAccess& file, const RegistryCleanupBlock& block) {
  if (!WriteWord16(file, block.Present)) return false;
  if (block.Present == 0) return true;
  return WriteWord32(file, block.RootKey) &&
         WriteBlockText(file, block.KeyPathLength, block.KeyPath) &&
         WriteBlockText(file, block.ValueNameLength, block.ValueName);
}
