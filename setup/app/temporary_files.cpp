#include <windows.h>
#include <ntsecapi.h>
#include "temporary_files.h"
#include "bounded_text.h"
#include "folders.h"
#include "common/text.h"

namespace {

constexpr char TemporaryPrefix[] = "Vostrane-";
constexpr uint32_t RandomDigits = 16;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// "Vostrane-" and 16 hex digits, followed by extension.
bool IsTemporaryName(const char* name, const char* extension) {
  uint32_t prefix = TextLength(TemporaryPrefix);
  for (uint32_t i = 0; i < prefix; ++i)
    if (name[i] != TemporaryPrefix[i]) return false;
  for (uint32_t i = 0; i < RandomDigits; ++i)
    if (!IsHexDigit(name[prefix + i])) return false;
  return lstrcmpiA(name + prefix + RandomDigits, extension) == 0;
}

}  // namespace

bool RandomName(char* out) {
  uint8_t bytes[RandomDigits / 2];
  bool made = RtlGenRandom(bytes, sizeof bytes) != FALSE;
  const char* hex = "0123456789ABCDEF";
  for (uint32_t i = 0; i < sizeof bytes; ++i) {
    out[2 * i] = hex[bytes[i] >> 4];
    out[2 * i + 1] = hex[bytes[i] & 15];
  }
  out[RandomDigits] = 0;
  return made;
}

void RemoveStaleTemporaryFiles() {
  char temp[MAX_PATH + 1];
  DWORD length = GetTempPathA(sizeof temp, temp);
  FILETIME started, ended, kernel, user;
  if (length == 0 || length >= sizeof temp ||
      !GetProcessTimes(GetCurrentProcess(), &started, &ended, &kernel, &user))
    return;
  char pattern[PathSize];
  if (!JoinPath(pattern, temp, TemporaryPrefix, "*")) return;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    char path[PathSize];
    bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (CompareFileTime(&found.ftCreationTime, &started) >= 0 ||
        !IsTemporaryName(found.cFileName, folder ? "" : ".exe") || !JoinPath(path, temp, found.cFileName))
      continue;
    if (folder)
      EmptyFolder(path);
    else
      (void)DeleteFileA(path);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}
