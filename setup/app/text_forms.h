// The forms of Setup's texts: UTF-8 inside, the ANSI code page in its files (package,
// catalog, uninstall log, as they always were), wide at the Win32 calls (common/wide.h
// for those that may be cut). These convert where a text must stay whole.
#pragma once
#include <cstdint>

// The ANSI text as UTF-8 into out (size bytes). False, with out empty, when the whole text
// does not fit: a name or path is never cut.
bool AnsiToUtf8(const char* ansi, char* out, uint32_t size);
// The UTF-8 text in the ANSI code page into out (size bytes), "?" for each character the
// code page lacks (never a look-alike). True only when every character was kept and the
// whole text fitted.
bool Utf8ToAnsi(const char* utf8, char* out, uint32_t size);
// The wide text in the ANSI code page into out (size bytes), as Utf8ToAnsi does.
bool WideToAnsi(const wchar_t* wide, char* out, uint32_t size);
// The ANSI text as wide text into out (units with the terminator; empty when it does
// not fit).
void AnsiToWide(const char* ansi, wchar_t* out, uint32_t units);
// The wide text as UTF-8 into out (size bytes). False, with out empty, when the whole
// text does not fit: a path from Windows is never cut.
bool WideToUtf8(const wchar_t* wide, char* out, uint32_t size);
