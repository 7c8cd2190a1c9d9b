// The system's ANSI code page and UTF-8, through UTF-16.
#include <windows.h>

#include "platform.h"
#include "settings.h"
#include "text.h"
#include "utf8.h"
#include "wide.h"

void PlatformAnsiToUtf8(const char* ansi, char* out, uint32_t size) {
  wchar_t wide[PathWidth];
  int bytes = 0;
  while (bytes < static_cast<int>(PathWidth) - 1 && ansi[bytes] != 0) ++bytes;
  int units = MultiByteToWideChar(CP_ACP, 0, ansi, bytes, wide, PathWidth - 1);
  wide[units > 0 ? units : 0] = 0;
  Narrow(wide, out, size);
}

bool PlatformUtf8ToAnsi(const char* utf8, char* out, uint32_t size) {
  // A system whose ANSI code page is UTF-8 holds every text as it is.
  if (GetACP() == CP_UTF8) {
    MidText(utf8, out, 0, Utf8Fit(utf8, size));
    return true;
  }
  Wide wide(utf8);
  BOOL lost = FALSE;
  // No best fit: a character the code page lacks becomes "?" rather than a look-alike.
  int written = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, out, static_cast<int>(size), nullptr,
                                    &lost);
  if (written == 0) {
    out[0] = 0;
    return false;
  }
  return lost == FALSE;
}
