// Wide copies of UTF-8 texts for the wide Win32 functions, and UTF-8 copies of the wide
// texts they return. The programs call only the wide functions; this is where their UTF-8
// texts meet them.
#pragma once
#include <cstdint>

#include "utf8.h"

// Copies the UTF-8 text into buffer (units with the terminator) and returns buffer, or
// returns nullptr for a null text.
wchar_t* WideCopy(const char* utf8, wchar_t* buffer, uint32_t units);

// A wide copy of a UTF-8 text, made for one call: SetWindowTextW(window, Wide(text)).
// Units counts the terminator; a longer text is cut at a whole character. A null text
// gives a null pointer, for the arguments that may be left out.
template <uint32_t Units>
class WideText {
 public:
  explicit WideText(const char* utf8) : text_(WideCopy(utf8, buffer_, Units)) {}
  operator const wchar_t*() const { return text_; }
  const wchar_t* Get() const { return text_; }
  // For the fields of system records that are not const but are only read, or that
  // receive a text of at most Units units.
  wchar_t* Writable() { return text_; }

 private:
  wchar_t buffer_[Units];
  wchar_t* text_;
};
// Paths and the programs' texts: 600 bytes of UTF-8 never need more units than that.
using Wide = WideText<600>;

// Writes the wide text as UTF-8 into out, size bytes with the terminator; returns the
// bytes written.
inline uint32_t Narrow(const wchar_t* text, char* out, uint32_t size) { return Utf16ToUtf8(text, out, size); }
