// The strings file's encodings and lines.
#include "strings_reader.h"

#include <cstring>

#include "platform.h"
#include "utf8.h"

namespace {

// The finished line into the next slot; ANSI is turned into UTF-8. (A UTF-8 line is
// well-formed and kept to whole characters.)
void StoreLine(char* table, StringsReader* reader) {
  char* slot = table + reader->filled * StringSlotSize;
  reader->line[reader->length] = 0;
  if (reader->encoding == StringsAnsi) PlatformAnsiToUtf8(reader->line, slot, StringSlotSize);
  else std::memcpy(slot, reader->line, reader->length + 1);
  reader->filled += 1;
}

void EndLine(char* table, StringsReader* reader) {
  if (reader->comment == 0 && reader->characters >= 2 && reader->filled < MostStringsLoaded)
    StoreLine(table, reader);
  reader->length = 0;
  reader->characters = 0;
  reader->comment = 0;
}

// One byte of the text: ANSI or UTF-8.
void TakeByte(char* table, StringsReader* reader, uint8_t c) {
  bool afterCr = reader->afterCr != 0;
  reader->afterCr = c == '\r';
  if (c == '\r' || (c == '\n' && !afterCr)) {
    EndLine(table, reader);
    return;
  }
  if (c == '\n') return;  // the LF of CR LF
  if (c == '#') reader->comment = 1;
  // A UTF-8 character is counted at its first byte; an ANSI byte is a character, as before.
  bool starts = reader->encoding == StringsAnsi || (c & 0xC0) != 0x80;
  if (starts && reader->characters <= StringCharacters) reader->characters += 1;
  if (reader->characters <= StringCharacters && reader->length < sizeof reader->line - 1)
    reader->line[reader->length++] = static_cast<char>(c);
}

}  // namespace

void ReadStringsInto(char* table, StringsReader* reader, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (reader->skip > 0) reader->skip -= 1;
    else TakeByte(table, reader, bytes[i]);
  }
}

uint32_t ReadStringsText(char* table, const uint8_t* bytes, uint32_t length) {
  StringsReader reader{};
  if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    // UTF-16: its units, little-endian after the mark, become UTF-8 first; a NUL, which
    // would end the text, becomes U+FFFD.
    static char16_t units[LongestStringsText / 2 + 1];
    static uint8_t text[3 * (LongestStringsText / 2) + 1];
    uint32_t count = 0;
    for (uint32_t i = 2; i + 1 < length && count < LongestStringsText / 2; i += 2) {
      char16_t unit = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
      units[count++] = unit != 0 ? unit : u'\uFFFD';
    }
    units[count] = 0;
    length = Utf16ToUtf8(units, reinterpret_cast<char*>(text), sizeof text);
    bytes = text;
    reader.encoding = StringsUtf8;
  } else {
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) reader.skip = 3;
    reader.encoding = IsUtf8(bytes + reader.skip, length - reader.skip) ? StringsUtf8 : StringsAnsi;
  }
  ReadStringsInto(table, &reader, bytes, length);
  return reader.filled;
}
