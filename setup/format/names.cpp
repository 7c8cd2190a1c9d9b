#include "setup/format/names.h"

#include <cstring>

static char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

static bool SameTextIgnoringCase(const char* a, const char* b, size_t length) {
  for (size_t i = 0; i < length; i++)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

bool SameNameIgnoringCase(const char* a, const char* b) {
  size_t length = std::strlen(a);
  return std::strlen(b) == length && SameTextIgnoringCase(a, b, length);
}

// Windows opens a device for these base names whatever extension follows them, and
// ignores spaces before the extension.
static bool IsDeviceName(const char* name) {
  size_t base = 0;
  while (name[base] != 0 && name[base] != '.') base++;
  while (base > 0 && name[base - 1] == ' ') base--;
  static const char* const fixed[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (const char* device : fixed)
    if (base == std::strlen(device) && SameTextIgnoringCase(name, device, base)) return true;
  if ((base != 4 && base != 5) || !(SameTextIgnoringCase(name, "COM", 3) || SameTextIgnoringCase(name, "LPT", 3)))
    return false;
  // The superscript digits 1, 2 and 3 count too: one byte in the ANSI code page, two
  // (0xC2 and the same byte) in UTF-8.
  unsigned char digit = static_cast<unsigned char>(name[base - 1]);
  bool superscript = digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
  if (base == 5) return static_cast<unsigned char>(name[3]) == 0xC2 && superscript;
  return (digit >= '0' && digit <= '9') || superscript;
}

bool IsPlainName(const char* name) {
  if (name[0] == 0) return false;
  for (const char* p = name; *p != 0; p++) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c < 32 || std::strchr("\\/:*?\"<>|", c) != nullptr) return false;
  }
  char last = name[std::strlen(name) - 1];
  if (last == '.' || last == ' ') return false;
  return !IsDeviceName(name);
}

bool IsPackageKey(const char* key) {
  for (int i = 0; i < 4; i++) {
    char c = key[i];
    bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
    if (!allowed) return false;  // also stops at a terminator before the fourth character
  }
  return key[4] == 0;
}

bool IsLogName(const char* name) {
  size_t length = std::strlen(name);
  if (length > 8 || !IsPlainName(name)) return false;
  return !SameNameIgnoringCase(name, CatalogFolderName);
}

bool IsProgramName(const char* name) {
  return IsPlainName(name) && !SameNameIgnoringCase(name, CatalogFolderName);
}

bool IsFolderOrInside(const char* path, const char* folder) {
  size_t length = std::strlen(folder);
  if (length == 0 || std::strlen(path) < length || !SameTextIgnoringCase(path, folder, length)) return false;
  return path[length] == 0 || path[length] == '\\';
}

// Checks the plain names between backslashes from path, each of which must end in a
// backslash; at least `required` of them.
static bool AreFolderParts(const char* path, int required) {
  char part[600];
  int parts = 0;
  while (*path != 0) {
    const char* end = std::strchr(path, '\\');
    if (end == nullptr) return false;  // a folder text ends in a backslash
    size_t length = static_cast<size_t>(end - path);
    if (length == 0 || length >= sizeof(part)) return false;
    std::memcpy(part, path, length);
    part[length] = 0;
    if (!IsPlainName(part)) return false;
    parts++;
    path = end + 1;
  }
  return parts >= required;
}

bool IsAbsoluteFolderPath(const char* path) {
  if (std::strlen(path) > 599) return false;
  char drive = UpperAscii(path[0]);
  if (drive >= 'A' && drive <= 'Z' && path[1] == ':' && path[2] == '\\')
    return AreFolderParts(path + 3, 0);
  if (path[0] == '\\' && path[1] == '\\') return AreFolderParts(path + 2, 2);  // server and share
  return false;
}
