#include <windows.h>
#include "text_forms.h"
#include "bounded_text.h"

bool AnsiToUtf8(const char* ansi, char* out, uint32_t size) {
  wchar_t wide[PathSize];
  out[0] = 0;
  if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, PathSize) == 0) return false;
  return WideToUtf8(wide, out, size);
}

bool Utf8ToAnsi(const char* utf8, char* out, uint32_t size) {
  wchar_t wide[PathSize];
  out[0] = 0;
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, -1, wide, PathSize) != 0 &&
         WideToAnsi(wide, out, size);
}

bool WideToAnsi(const wchar_t* wide, char* out, uint32_t size) {
  BOOL lacking = FALSE;
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, out, static_cast<int>(size), "?", &lacking) != 0)
    return !lacking;
  out[0] = 0;
  return false;
}

void AnsiToWide(const char* ansi, wchar_t* out, uint32_t units) {
  // Each byte of the ANSI text gives at most one unit, so out of as many units as the
  // text's buffer has bytes always holds it.
  if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, out, static_cast<int>(units)) == 0) out[0] = 0;
}

bool WideToUtf8(const wchar_t* wide, char* out, uint32_t size) {
  if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, static_cast<int>(size), nullptr, nullptr) != 0) return true;
  out[0] = 0;
  return false;
}
