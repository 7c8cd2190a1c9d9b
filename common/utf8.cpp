// UTF-8 <-> UTF-16 conversion, platform-neutral.
#include "utf8.h"

#ifdef _WIN32
#include "wide.h"
#endif

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(uint8_t c) { return (c & 0xC0) == 0x80; }

// Decodes one character at text; sets length to the bytes it takes (1 for a malformed
// sequence, which decodes as Replacement).
char32_t DecodeOne(const uint8_t* text, uint32_t available, uint32_t* length) {
  Utf8Scan scan;
  *length = 1;
  for (uint32_t i = 0; i < available; ++i) {
    char32_t c = ScanUtf8(scan, text[i]);
    if (c == Utf8Malformed) break;
    if (c != Utf8Pending) {
      *length = i + 1;
      return c;
    }
  }
  return Replacement;
}

uint32_t TextBytes(const char* text) {
  uint32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

uint32_t EncodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void Encode(char32_t c, char* out) {
  uint32_t n = EncodedLength(c);
  if (n == 1) {
    out[0] = static_cast<char>(c);
    return;
  }
  static constexpr uint8_t Leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  for (uint32_t i = n - 1; i > 0; --i, c >>= 6) out[i] = static_cast<char>(0x80 | (c & 0x3F));
  out[0] = static_cast<char>(Leads[n] | c);
}

}  // namespace

template <typename Unit>
uint32_t Utf8ToUtf16(const char* text, Unit* out, uint32_t capacity) {
  static_assert(sizeof(Unit) == 2);
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  uint32_t available = TextBytes(text), written = 0;
  while (available > 0) {
    uint32_t length;
    char32_t c = DecodeOne(bytes, available, &length);
    uint32_t units = c >= 0x10000 ? 2 : 1;
    if (written + units > capacity - 1) break;
    if (units == 2) {
      out[written++] = static_cast<Unit>(0xD800 + ((c - 0x10000) >> 10));
      out[written++] = static_cast<Unit>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out[written++] = static_cast<Unit>(c);
    }
    bytes += length;
    available -= length;
  }
  out[written] = 0;
  return written;
}

template <typename Unit>
uint32_t Utf16ToUtf8(const Unit* text, char* out, uint32_t capacity) {
  static_assert(sizeof(Unit) == 2);
  uint32_t written = 0;
  for (const Unit* p = text; *p != 0; ++p) {
    char32_t c = *p;
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = Replacement;
    }
    uint32_t n = EncodedLength(c);
    if (written + n > capacity - 1) break;
    Encode(c, out + written);
    written += n;
  }
  out[written] = 0;
  return written;
}

template uint32_t Utf8ToUtf16<char16_t>(const char*, char16_t*, uint32_t);
template uint32_t Utf16ToUtf8<char16_t>(const char16_t*, char*, uint32_t);
#ifdef _WIN32
template uint32_t Utf8ToUtf16<wchar_t>(const char*, wchar_t*, uint32_t);
template uint32_t Utf16ToUtf8<wchar_t>(const wchar_t*, char*, uint32_t);

wchar_t* WideCopy(const char* utf8, wchar_t* buffer, uint32_t units) {
  if (utf8 == nullptr) return nullptr;
  Utf8ToUtf16(utf8, buffer, units);
  return buffer;
}
#endif

char32_t ScanUtf8(Utf8Scan& scan, uint8_t byte) {
  if (scan.needed == 0) {
    if (byte < 0x80) return byte;
    if (byte >= 0xC2 && byte <= 0xDF) scan = {1, char32_t{byte} & 0x1F, 0x80};
    else if (byte >= 0xE0 && byte <= 0xEF) scan = {2, char32_t{byte} & 0x0F, 0x800};
    else if (byte >= 0xF0 && byte <= 0xF4) scan = {3, char32_t{byte} & 0x07, 0x10000};
    else return Utf8Malformed;
    return Utf8Pending;
  }
  if (!IsContinuation(byte)) {
    scan.needed = 0;
    return Utf8Malformed;
  }
  scan.value = (scan.value << 6) | (byte & 0x3F);
  if (--scan.needed > 0) return Utf8Pending;
  char32_t c = scan.value;
  if (c < scan.least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Utf8Malformed;
  return c;
}

bool IsUtf8(const uint8_t* bytes, uint32_t count) {
  Utf8Scan scan;
  for (uint32_t i = 0; i < count; ++i)
    if (ScanUtf8(scan, bytes[i]) == Utf8Malformed) return false;
  return scan.needed == 0;
}

bool IsAscii(const char* text) {
  for (; *text != 0; ++text)
    if (static_cast<uint8_t>(*text) >= 0x80) return false;
  return true;
}

uint32_t Utf8Fit(const char* text, uint32_t size) {
  uint32_t length = 0;
  while (length < size - 1 && text[length] != 0) ++length;
  if (text[length] == 0) return length;
  // Cut before a character that would not fit whole.
  while (length > 0 && IsContinuation(static_cast<uint8_t>(text[length]))) --length;
  return length;
}
