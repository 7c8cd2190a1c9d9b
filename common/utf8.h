// UTF-8 and UTF-16 text. Both programs hold their texts as UTF-8 in char buffers and
// convert to UTF-16 only where they call a wide Win32 function (wide.h). Platform-neutral:
// a UTF-16 unit is char16_t, or wchar_t (16 bits) on Windows.
#pragma once
#include <cstdint>

// Converts the NUL-terminated UTF-8 text into out, capacity units with the terminator
// (capacity >= 1). A malformed sequence becomes U+FFFD; a character that does not fit
// whole ends the text there. Returns the units written, without the terminator.
uint32_t Utf8ToUnits(const char* text, uint16_t* out, uint32_t capacity);
// Converts the NUL-terminated UTF-16 text into out, capacity bytes with the terminator
// (capacity >= 1). An unpaired surrogate becomes U+FFFD; a character that does not fit
// whole ends the text there, so out is always whole UTF-8. Returns the bytes written.
uint32_t UnitsToUtf8(const uint16_t* text, char* out, uint32_t capacity);

// The same for char16_t, or wchar_t (16 bits) on Windows: one body for both.
template <typename Unit>
uint32_t Utf8ToUtf16(const char* text, Unit* out, uint32_t capacity) {
  static_assert(sizeof(Unit) == 2);
  return Utf8ToUnits(text, reinterpret_cast<uint16_t*>(out), capacity);
}
template <typename Unit>
uint32_t Utf16ToUtf8(const Unit* text, char* out, uint32_t capacity) {
  static_assert(sizeof(Unit) == 2);
  return UnitsToUtf8(reinterpret_cast<const uint16_t*>(text), out, capacity);
}
// True when count bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing
// above U+10FFFF, no sequence cut short.
bool IsUtf8(const uint8_t* bytes, uint32_t count);
// True when the NUL-terminated text holds only 7-bit characters, which every ANSI code
// page holds as they are.
bool IsAscii(const char* text);
// The length in bytes of the longest prefix of text within size - 1 bytes that ends on a
// whole UTF-8 character: where a buffer of size bytes may cut it.
uint32_t Utf8Fit(const char* text, uint32_t size);
