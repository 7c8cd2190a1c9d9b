// Hand-made bytes of a package and of the uninstall log its install writes, field by
// field at the offsets of the formats.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "setup/format/memory_file.h"
#include "setup/format/package.h"

// Package "Quib" 1.205, key QUIB, log Quib, flags 3, 1 KB, two files: "a.txt" (hello)
// and an empty "ReadMe.htm"; runs "notepad.exe x" at uninstall and removes HKCU\Soft, V.
inline const char GoldenPackageBytes[] =
    "QUIBPACK\x1a"                                  // 0    signature
    "1205"                                          // 9    version major and minor digits
    "QUIB\0\0"                                      // 13   key
    "Quib\0\0\0\0\0\0"                              // 19   log name
    "\x03\0\0\0"                                    // 29   flags
    "\x01\0\0\0"                                    // 33   size in KB
    "\x02\0\0\0"                                    // 37   file count
    "\0\0\0\0\0\0\0\0"                              // 41   reserved
    "\x04\0\0\0" "Quib"                             // 49   program name
    "\x07\0\0\0" "A timer"                          // 57   purpose
    "\x03\0\0\0" "Yes"                              // 68   licence
    "a.txt\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"           // 75   record 1 name
    "\x05\0\0\0" "hello"                            // 95   size, 99 body
    "ReadMe.htm\0\0\0\0\0\0\0\0\0\0"                // 104  record 2 name
    "\0\0\0\0"                                      // 124  size 0
    "\x0b\0" "notepad.exe" "\x01\0" "x"             // 128  run at uninstall: file, 141 parameters
    "\x01\0" "\x01\0\0\x80"                         // 144  registry: present, 146 root HKCU
    "\x04\0" "Soft" "\x01\0" "V";                   // 150  key path, 156 value name
constexpr uint32_t GoldenPackageSize = 159;
static_assert(sizeof(GoldenPackageBytes) - 1 == GoldenPackageSize);

// The uninstall log of that package installed into C:\Quib\.
inline const char GoldenLogBytes[] =
    "PLVA0087U"                                     // 0    magic
    "\x05\0" "Quib\0"                               // 9    program name with its zero
    "01"                                            // 16   constant
    "\x09\0" "C:\\Quib\\\0"                         // 18   install folder with its zero
    "\x0b\0" "notepad.exe" "\x01\0" "x"             // 29   run at uninstall
    "\x02\0"                                        // 45   file count
    "\x05\0" "a.txt" "\x0a\0" "ReadMe.htm"          // 47   file names
    "\x01\0" "\x01\0\0\x80" "\x04\0" "Soft" "\x01\0" "V";  // 66 registry value
constexpr uint32_t GoldenLogSize = 81;
static_assert(sizeof(GoldenLogBytes) - 1 == GoldenLogSize);

// zlib's crc32 of the package above, taken with python3 (zlib.crc32); its 8 reserved
// bytes are zero, as the CRC reads them.
constexpr uint32_t GoldenPackageCrc = 0xB355B186u;

inline std::vector<uint8_t> ToBytes(const char* bytes, uint32_t size) {
  return std::vector<uint8_t>(bytes, bytes + size);
}

inline std::vector<uint8_t> GoldenPackage() { return ToBytes(GoldenPackageBytes, GoldenPackageSize); }
inline std::vector<uint8_t> GoldenLog() { return ToBytes(GoldenLogBytes, GoldenLogSize); }

// The hand-made package as the builder seals it: marker "CRC1", then its CRC.
inline std::vector<uint8_t> SealedGoldenPackage() {
  std::vector<uint8_t> bytes = GoldenPackage();
  std::memcpy(&bytes[41], "CRC1", 4);
  for (int i = 0; i < 4; i++) bytes[45 + i] = static_cast<uint8_t>(GoldenPackageCrc >> (8 * i));
  return bytes;
}

// The reader's view of the hand-made package.
inline uint32_t ReadGoldenPackage(PackageInfo* info) {
  static std::vector<uint8_t> transfer(TransferBufferSize);
  MemoryFile file;
  file.Bytes = GoldenPackage();
  return ReadWholePackage(MemoryFileAccess(&file), info, transfer.data(), nullptr, nullptr);
}

inline void PutWord16(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void PutWord32(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t value) {
  for (int i = 0; i < 4; i++) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Replaces the `oldLength` bytes at offset by text.
inline void Splice(std::vector<uint8_t>& bytes, uint32_t offset, uint32_t oldLength, const std::string& text) {
  std::vector<uint8_t> result(bytes.size() - oldLength + text.size());
  std::memcpy(result.data(), bytes.data(), offset);
  std::memcpy(result.data() + offset, text.data(), text.size());
  std::memcpy(result.data() + offset + text.size(), bytes.data() + offset + oldLength,
              bytes.size() - offset - oldLength);
  bytes.swap(result);
}

// One row of a table of damaged files: what is changed, how, and the reader's result.
struct Damage {
  const char* What;
  std::function<void(std::vector<uint8_t>&)> Change;
  uint32_t Expected;
};
