/*
 * Makes random names for temporary items and clears out old ones. The sweep lists the temporary
 * folder by prefix, then checks each entry's age and exact name before deleting it, since the
 * wildcard alone would also match unrelated names.
 */
#include <windows.h>
#include <ntsecapi.h>
#include "temporary_files.h"
#include "bounded_text.h"
#include "text_forms.h"
#include "folders.h"
#include "setup/format/names.h"
#include "common/text.h"
#include "common/wide.h"
#include "win32_file.h"

namespace {

constexpr char TemporaryPrefix[] = "Vostrane-";
constexpr uint32_t RandomDigits = 16;

// Capitals only, matching the digits RandomName writes; the two must change together.
bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// "Vostrane-" and 16 hex digits, followed by extension.
bool IsTemporaryName(const char* name, const char* extension) {
  uint32_t prefix = TextLength(TemporaryPrefix);
  for (uint32_t i = 0; i < prefix; ++i)
    if (name[i] != TemporaryPrefix[i]) return false;
  // The terminator is no hex digit, so a short name fails here before anything past its end is
  // read.
  for (uint32_t i = 0; i < RandomDigits; ++i)
    if (!IsHexDigit(name[prefix + i])) return false;
  return SameNameIgnoringCase(name + prefix + RandomDigits, extension);
}

// A file time as the one 64-bit count of 100 ns it stands for.
uint64_t FileTimeCount(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

bool RandomName(char* out) {
  uint8_t bytes[RandomDigits / 2];
  bool made = RtlGenRandom(bytes, sizeof bytes) != FALSE;
  const char* hex = "0123456789ABCDEF";
  for (uint32_t i = 0; i < sizeof bytes; ++i) {
    // High half first: byte 0xA7 becomes "A7".
    out[2 * i] = hex[bytes[i] >> 4];
    out[2 * i + 1] = hex[bytes[i] & 15];
  }
  out[RandomDigits] = 0;
  return made;
}

void RemoveStaleTemporaryFiles() {
  char temp[PathSize];
  FILETIME started, ended, kernel, user;
  // Without the start time nothing can be judged old, so nothing is deleted.
  if (!TemporaryFolder(temp) || !GetProcessTimes(GetCurrentProcess(), &started, &ended, &kernel, &user)) return;
  char pattern[PathSize];
  if (!JoinPath(pattern, temp, TemporaryPrefix, "*")) return;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(Wide(pattern), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    char name[PathSize];
    char path[PathSize];
    bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Items created since this process started are kept, as they may be in use. In a do-while,
    // continue still evaluates the condition, so the search moves on.
    if (FileTimeCount(found.ftCreationTime) >= FileTimeCount(started) || !WideToUtf8(found.cFileName, name, PathSize) ||
        !IsTemporaryName(name, folder ? "" : ".exe") || !JoinPath(path, temp, name))
      continue;
    if (folder)
      EmptyFolder(path);
    else
      (void)DeletePath(path);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}
