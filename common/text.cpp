// Text, number and command-line helpers over NUL-terminated UTF-8 text.
#include "text.h"

#include <cstring>

#include "utf8.h"

namespace {

constexpr uint32_t WorkAreaSize = 192;  // the command line and one argument, 191 + NUL
constexpr char Quote = '"';
// A space inside double quotes: 0xFE, a byte that UTF-8 never holds.
constexpr char KeptSpace = static_cast<char>(254);

// Copies at most the first 191 bytes of the command line, cut at a whole character, into
// the work area, with TAB turned into space and the spaces of quoted stretches into
// KeptSpace.
void PrepareWorkArea(const char* commandLine, char* work) {
  const uint32_t kept = Utf8Fit(commandLine, WorkAreaSize);
  uint32_t length = 0;
  bool quoted = false;
  for (; length < kept; ++length) {
    char c = commandLine[length] == '\t' ? ' ' : commandLine[length];
    // The flag flips before the space test, and the quotes themselves stay in the work area until
    // GetArgumentFrom drops them.
    if (c == Quote) quoted = !quoted;
    work[length] = (c == ' ' && quoted) ? KeptSpace : c;
  }
  work[length] = 0;
}

}  // namespace

// Arguments are split at runs of spaces in a prepared copy, where quoted spaces are masked and so
// do not split. The copy holds at most 191 bytes, so 192 bytes at out are enough for any argument.
uint32_t GetArgumentFrom(const char* commandLine, uint32_t n, char* out) {
  uint32_t quotes = 0;
  for (const char* p = commandLine; *p != 0; ++p) quotes += *p == Quote;
  // The quotes are counted over the whole line, not the cut copy, so a cut between two paired
  // quotes is not reported as an error.
  if (quotes % 2 != 0) return ArgumentBadQuotes;

  char work[WorkAreaSize];
  PrepareWorkArea(commandLine, work);
  const char* p = work;
  while (*p == ' ') ++p;
  // Each round steps over one argument and the spaces after it. With "prog a" and n = 2, the first
  // round reaches "a" and the second meets the end, which gives ArgumentMissing.
  for (uint32_t position = 0; position < n; ++position) {
    while (*p != 0 && *p != ' ') ++p;
    if (*p == 0) {
      out[0] = 0;
      return ArgumentMissing;
    }
    while (*p == ' ') ++p;
  }
  uint32_t length = 0;
  for (; *p != 0 && *p != ' '; ++p) {
    // Quotes are dropped wherever they stand, so a"b c"d comes out as ab cd.
    if (*p == Quote) continue;
    out[length++] = *p == KeptSpace ? ' ' : *p;
  }
  out[length] = 0;
  return length == 0 ? ArgumentEmpty : ArgumentFound;
}

uint32_t GetArgument(uint32_t n, char* out) { return GetArgumentFrom(ProcessCommandLine(), n, out); }

// Characters are not checked, so the caller must pass digits after an optional minus. The value
// wraps modulo 2^32: "-5" gives 4294967291, which is -5 when read as int32_t. An empty text gives
// 0.
uint32_t TextToNumber(const char* text) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  bool negative = *p == '-';
  if (negative) ++p;
  uint32_t value = 0;
  for (; *p != 0; ++p) value = value * 10 + static_cast<uint8_t>(*p - 48);
  return negative ? 0u - value : value;
}

// out needs up to 12 bytes: "-2147483648" and its NUL.
void NumberToText(int32_t value, char* out) {
  // Negating as unsigned gives the lowest value its magnitude, 2147483648, where a signed negation
  // would overflow.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[10];
  uint32_t count = 0;
  // The digits come out lowest first and are written back in reverse; the body runs once even for
  // 0, which gives "0".
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *out++ = '-';
  while (count > 0) *out++ = digits[--count];
  *out = 0;
}

// Positions count bytes from 1: "ca" in "abcabc" from 1 gives 3. The result is 0 when nothing
// matches, and negative when the search is not made.
int32_t FindText(int32_t start, const char* text, const char* pattern) {
  int32_t textLength = static_cast<int32_t>(TextLength(text));
  int32_t patternLength = static_cast<int32_t>(TextLength(pattern));
  if (start < 1) return -2;
  if (patternLength >= textLength) return -1;
  // The last position where the pattern still fits, which keeps the comparison inside the text.
  int32_t last = textLength - patternLength + 1;
  if (start > last) return -2;
  for (int32_t k = start; k <= last; ++k) {
    if (std::memcmp(text + k - 1, pattern, static_cast<size_t>(patternLength)) == 0) return k;
  }
  return 0;
}

// destination needs room for the text and its NUL; the returned length leaves the NUL out.
uint32_t CopyText(const char* source, char* destination) {
  uint32_t length = 0;
  while ((destination[length] = source[length]) != 0) ++length;
  return length;
}

void AppendText(char* destination, const char* source) { CopyText(source, destination + TextLength(destination)); }

uint32_t TextLength(const char* text) {
  uint32_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

void LowerCaseText(char* text) {
  for (; *text != 0; ++text) {
    // Bytes of multi-byte UTF-8 characters lie outside A to Z, so only ASCII letters change.
    if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text + ('a' - 'A'));
  }
}

// start counts bytes from 0. Neither start nor count is checked against the source, so the caller
// keeps both within it. memmove lets the two buffers overlap.
void MidText(const char* source, char* destination, uint32_t start, uint32_t count) {
  std::memmove(destination, source + start, count);
  destination[count] = 0;
}

void RightText(const char* source, char* destination, uint32_t count) {
  uint32_t length = TextLength(source);
  // Without this limit length - count would wrap below zero; a count that is too large now gives
  // the whole text.
  if (count > length) count = length;
  MidText(source, destination, length - count, count);
}

void ReverseText(const char* source, char* destination) {
  uint32_t length = CopyText(source, destination);
  // Swaps bytes from both ends inwards; with an odd length the middle one stays in place.
  for (uint32_t i = 0; i < length / 2; ++i) {
    char c = destination[i];
    destination[i] = destination[length - 1 - i];
    destination[length - 1 - i] = c;
  }
}
