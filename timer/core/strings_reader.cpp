// The strings file's encodings and lines.
#include "strings_reader.h"

#include <cstring>

#include "platform.h"

namespace {

constexpr uint8_t Utf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr uint8_t Utf16Mark[] = {0xFF, 0xFE};

bool StartsWith(const StringsSniffer& sniffer, const uint8_t* mark, uint32_t length) {
  return sniffer.seen >= length && std::memcmp(sniffer.head, mark, length) == 0;
}

// The finished line into the next slot: UTF-8 made well-formed, ANSI turned into UTF-8.
void StoreLine(char* table, StringsReader* reader) {
  char* slot = table + reader->filled * StringSlotSize;
  reader->line[reader->length] = 0;
  if (reader->encoding == StringsAnsi) {
    PlatformAnsiToUtf8(reader->line, slot, StringSlotSize);
  } else {
    char16_t units[2 * StringCharacters + 1];
    Utf8ToUtf16(reader->line, units, sizeof units / sizeof units[0]);
    Utf16ToUtf8(units, slot, StringSlotSize);
  }
  reader->filled += 1;
}

void EndLine(char* table, StringsReader* reader) {
  if (reader->comment == 0 && reader->characters >= 2 && reader->filled < MostStringsLoaded)
    StoreLine(table, reader);
  reader->length = 0;
  reader->characters = 0;
  reader->comment = 0;
}

// One byte of the text: ANSI or UTF-8 (a UTF-16 file's characters come here as UTF-8).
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

// One UTF-16 unit: a character goes on as UTF-8; an unpaired surrogate as U+FFFD.
void TakeUnit(char* table, StringsReader* reader, char16_t unit) {
  char16_t units[3] = {unit, 0, 0};
  if (reader->highSurrogate != 0) {
    bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    units[0] = static_cast<char16_t>(reader->highSurrogate);
    units[1] = low ? unit : 0;
    reader->highSurrogate = 0;
    if (!low) {
      TakeUnit(table, reader, 0xFFFD);
      TakeUnit(table, reader, unit);
      return;
    }
  } else if (unit >= 0xD800 && unit <= 0xDBFF) {
    reader->highSurrogate = unit;
    return;
  }
  char bytes[8];
  uint32_t count = Utf16ToUtf8(units, bytes, sizeof bytes);
  for (uint32_t i = 0; i < count; ++i) TakeByte(table, reader, static_cast<uint8_t>(bytes[i]));
}

}  // namespace

void SniffStringsBytes(StringsSniffer* sniffer, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (sniffer->seen < sizeof sniffer->head) sniffer->head[sniffer->seen++] = bytes[i];
    if (ScanUtf8(sniffer->scan, bytes[i]) == Utf8Malformed) sniffer->malformed = true;
  }
}

StringsEncoding SniffedEncoding(const StringsSniffer& sniffer, uint32_t* markLength) {
  *markLength = 0;
  if (StartsWith(sniffer, Utf8Mark, sizeof Utf8Mark)) {
    *markLength = sizeof Utf8Mark;
    return StringsUtf8;
  }
  if (StartsWith(sniffer, Utf16Mark, sizeof Utf16Mark)) {
    *markLength = sizeof Utf16Mark;
    return StringsUtf16;
  }
  return sniffer.malformed || sniffer.scan.needed != 0 ? StringsAnsi : StringsUtf8;
}

void ReadStringsInto(char* table, StringsReader* reader, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    if (reader->skip > 0) {
      reader->skip -= 1;
    } else if (reader->encoding != StringsUtf16) {
      TakeByte(table, reader, bytes[i]);
    } else if (reader->oddByte == 0) {
      reader->oddByte = 0x100u | bytes[i];
    } else {
      TakeUnit(table, reader, static_cast<char16_t>((reader->oddByte & 0xFF) | uint32_t{bytes[i]} << 8));
      reader->oddByte = 0;
    }
  }
}
