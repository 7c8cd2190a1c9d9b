// UTF-8 and UTF-16 text. Both programs hold their texts as UTF-8 in char buffers and
// convert to UTF-16 only where they call a wide Win32 function (wide.h). Platform-neutral:
// a UTF-16 unit is char16_t, or wchar_t (16 bits) on Windows.
#pragma once
#include <cstdint>

// Converts the NUL-terminated UTF-8 text into out, capacity units with the terminator
// (capacity >= 1). A malformed sequence becomes U+FFFD; a character that does not fit
// whole ends the text there. Returns the units written, without the terminator.
template <typename Unit>
uint32_t Utf8ToUtf16(const char* text, Unit* out, uint32_t capacity);
// Converts the NUL-terminated UTF-16 text into out, capacity bytes with the terminator
// (capacity >= 1). An unpaired surrogate becomes U+FFFD; a character that does not fit
// whole ends the text there, so out is always whole UTF-8. Returns the bytes written.
template <typename Unit>
uint32_t Utf16ToUtf8(const Unit* text, char* out, uint32_t capacity);
// True when count bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing
// above U+10FFFF, no sequence cut short.
bool IsUtf8(const uint8_t* bytes, uint32_t count);
// UTF-8 read a byte at a time, for a text that comes in pieces. ScanUtf8 gives the
// character a byte completes, Utf8Pending while a sequence is open, or Utf8Malformed for a
// byte that cannot come there (the scan then starts afresh at the next byte).
struct Utf8Scan {
  uint32_t needed = 0;  // continuation bytes still to come
  char32_t value = 0;
  char32_t least = 0;   // the smallest character the open sequence may give
};
constexpr char32_t Utf8Pending = 0xFFFFFFFF;
constexpr char32_t Utf8Malformed = 0xFFFFFFFE;
char32_t ScanUtf8(Utf8Scan& scan, uint8_t byte);
// True when the NUL-terminated text holds only 7-bit characters, which every ANSI code
// page holds as they are.
bool IsAscii(const char* text);
// The length in bytes of the longest prefix of text within size - 1 bytes that ends on a
// whole UTF-8 character: where a buffer of size bytes may cut it.
uint32_t Utf8Fit(const char* text, uint32_t size);
