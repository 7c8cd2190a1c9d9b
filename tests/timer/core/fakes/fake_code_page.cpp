// The ANSI code page of the native builds: Latin-1, whose 256 bytes are the first 256
// characters of Unicode (Windows' 1252 differs only in 0x80 to 0x9F); and the display
// language a test sets.
#include <cstring>

#include "fakes.h"
#include "platform.h"
#include "text.h"
#include "utf8.h"

std::string FakeDisplayLanguage = "en-US";

void PlatformDisplayLanguage(char* tag, uint32_t size) {
  uint32_t length = static_cast<uint32_t>(FakeDisplayLanguage.size());
  MidText(FakeDisplayLanguage.c_str(), tag, 0, length < size ? length : size - 1);
}

void PlatformAnsiToUtf8(const char* ansi, char* out, uint32_t size) {
  char16_t units[600];
  uint32_t count = 0;
  for (; count < 599 && ansi[count] != 0; ++count) units[count] = static_cast<uint8_t>(ansi[count]);
  units[count] = 0;
  Utf16ToUtf8(units, out, size);
}

void PlatformUtf8ToAnsi(const char* utf8, char* out, uint32_t size) {
  char16_t units[600];
  Utf8ToUtf16(utf8, units, 600);
  uint32_t count = 0;
  for (const char16_t* unit = units; *unit != 0 && count + 1 < size; ++unit) {
    // A pair of surrogates is one character: one "?".
    if (*unit >= 0xDC00 && *unit <= 0xDFFF) continue;
    out[count++] = *unit < 0x100 ? static_cast<char>(*unit) : '?';
  }
  out[count] = 0;
}
