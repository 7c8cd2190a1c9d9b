// UTF-8 <-> UTF-16 conversion, platform-neutral.
#include "utf8.h"

#ifdef _WIN32
#include "wide.h"
#endif

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(uint8_t c) { return (c & 0xC0) == 0x80; }

// Decodes one character at text; sets length to the bytes it takes (at least 1 for a
// malformed sequence, which decodes as Replacement).
char32_t DecodeOne(const uint8_t* text, uint32_t available, uint32_t* length) {
  uint8_t lead = text[0];
  *length = 1;
  if (lead < 0x80) return lead;
  // The continuation bytes the lead byte announces: C2-DF one, E0-EF two, F0-F4 three.
  uint32_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC2 || lead > 0xF4 || available <= extra) return Replacement;
  char32_t value = lead & (0x3F >> extra);
  for (uint32_t i = 1; i <= extra; ++i) {
    if (!IsContinuation(text[i])) return Replacement;
    value = (value << 6) | (text[i] & 0x3F);
  }
  // The smallest character of each length: anything less is an overlong form.
  static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
  if (value < Least[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return Replacement;
  *length = extra + 1;
  return value;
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

uint32_t Utf8ToUnits(const char* text, uint16_t* out, uint32_t capacity) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  uint32_t available = TextBytes(text), written = 0;
  while (available > 0) {
    uint32_t length;
    char32_t c = DecodeOne(bytes, available, &length);
    uint32_t units = c >= 0x10000 ? 2 : 1;
    if (written + units > capacity - 1) break;
    if (units == 2) {
      out[written++] = static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10));
      out[written++] = static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out[written++] = static_cast<uint16_t>(c);
    }
    bytes += length;
    available -= length;
  }
  out[written] = 0;
  return written;
}

uint32_t UnitsToUtf8(const uint16_t* text, char* out, uint32_t capacity) {
  uint32_t written = 0;
  for (const uint16_t* p = text; *p != 0; ++p) {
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

#ifdef _WIN32
wchar_t* WideCopy(const char* utf8, wchar_t* buffer, uint32_t units) {
  if (utf8 == nullptr) return nullptr;
  Utf8ToUtf16(utf8, buffer, units);
  return buffer;
}
#endif

bool IsUtf8(const uint8_t* bytes, uint32_t count) {
  while (count > 0) {
    uint32_t length;
    char32_t c = DecodeOne(bytes, count, &length);
    // A malformed sequence decodes as one byte of Replacement; U+FFFD itself takes three.
    if (c == Replacement && length == 1) return false;
    bytes += length;
    count -= length;
  }
  return true;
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
