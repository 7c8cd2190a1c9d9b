// The system's ANSI code page and UTF-8, through UTF-16, and the display language.
#include <windows.h>

#include "platform.h"
#include "settings.h"
#include "wide.h"

void PlatformAnsiToUtf8(const char* ansi, char* out, uint32_t size) {
  wchar_t wide[PathWidth];
  if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, PathWidth) == 0) wide[0] = 0;
  Narrow(wide, out, size);
}

void PlatformUtf8ToAnsi(const char* utf8, char* out, uint32_t size) {
  // No best fit: a character the code page lacks becomes "?" rather than a look-alike,
  // which could be a separator of a path. UTF-8 as the ANSI code page, which holds every
  // character, takes no such flag.
  DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  if (WideCharToMultiByte(CP_ACP, flags, Wide(utf8), -1, out, static_cast<int>(size), nullptr, nullptr) == 0) out[0] = 0;
}


void PlatformDisplayLanguage(char* tag, uint32_t size) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
    name[0] = 0;
  Narrow(name, tag, size);
}
