// The settings file's texts: ANSI fields for every version, whole UTF-8 in a trailer.
#include "settings_texts.h"

#include <cstddef>
#include <cstring>

#include "crc32.h"
#include "platform.h"
#include "utf8.h"

namespace {

struct TextField {
  uint32_t offset;
  uint32_t width;
};
constexpr TextField TextFields[] = {
    {offsetof(SettingsBlock, AlarmPath), PathWidth},
    {offsetof(SettingsBlock, TimeUpText), NoteWidth},
    {offsetof(SettingsBlock, HeaderText), NoteWidth},
    {offsetof(SettingsBlock, FontName), PathWidth},
    {offsetof(SettingsBlock, AlarmFileNow), PathWidth},
    {offsetof(SettingsBlock, StoredTimeUpText), StoredNoteWidth},
};
constexpr uint32_t LongestTrailer() {
  uint32_t size = TextTrailerMarkerLength;
  for (const TextField& field : TextFields) size += TextTrailerEntryHead + field.width - 1;
  return size;
}
static_assert(TextTrailerCapacity >= LongestTrailer());

uint32_t ReadWord16(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8; }
uint32_t ReadWord32(const uint8_t* p) { return ReadWord16(p) | ReadWord16(p + 2) << 16; }
void WriteWord16(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}
void WriteWord32(uint8_t* p, uint32_t value) {
  WriteWord16(p, value);
  WriteWord16(p + 2, value >> 16);
}

// The bytes of the field's text, up to its NUL and never its last byte.
uint32_t FieldTextLength(const uint8_t* image, const TextField& field) {
  const void* end = std::memchr(image + field.offset, 0, field.width - 1);
  return end ? static_cast<uint32_t>(static_cast<const uint8_t*>(end) - (image + field.offset)) : field.width - 1;
}

uint32_t AnsiCheck(const uint8_t* image, const TextField& field) {
  return Crc32(0, image + field.offset, FieldTextLength(image, field));
}

const TextField* FieldAt(uint32_t offset) {
  for (const TextField& field : TextFields)
    if (field.offset == offset) return &field;
  return nullptr;
}

// The entry's UTF-8 into text (the field's width) when it counts for the field as image holds it.
bool TakeEntry(const uint8_t* image, const TextField& field, uint32_t check, const uint8_t* utf8, uint32_t length,
               char* text) {
  if (length >= field.width || std::memchr(utf8, 0, length) != nullptr || !IsUtf8(utf8, length)) return false;
  if (check != AnsiCheck(image, field)) return false;
  std::memcpy(text, utf8, length);
  text[length] = 0;
  return true;
}

// The trailer's text for the field, if an entry of it counts.
bool TrailerText(const uint8_t* image, const TextField& field, const uint8_t* trailer, uint32_t size, char* text) {
  if (size < TextTrailerMarkerLength || std::memcmp(trailer, TextTrailerMarker, TextTrailerMarkerLength) != 0)
    return false;
  bool found = false;
  for (uint32_t at = TextTrailerMarkerLength; size - at >= TextTrailerEntryHead;) {
    uint32_t length = ReadWord16(trailer + at + 6);
    if (length > size - at - TextTrailerEntryHead) break;  // cut short
    const uint8_t* utf8 = trailer + at + TextTrailerEntryHead;
    if (FieldAt(ReadWord16(trailer + at)) == &field)
      found = TakeEntry(image, field, ReadWord32(trailer + at + 2), utf8, length, text) || found;
    at += TextTrailerEntryHead + length;
  }
  return found;
}

}  // namespace

void TextsFromFile(uint8_t* image, uint32_t held, const uint8_t* trailer, uint32_t trailerSize) {
  for (const TextField& field : TextFields) {
    if (field.offset >= held) continue;
    char text[PathWidth];
    if (!TrailerText(image, field, trailer, trailerSize, text)) {
      char ansi[PathWidth];
      uint32_t length = FieldTextLength(image, field);
      std::memcpy(ansi, image + field.offset, length);
      ansi[length] = 0;
      PlatformAnsiToUtf8(ansi, text, field.width);
    }
    std::memcpy(image + field.offset, text, std::strlen(text) + 1);
  }
}

uint32_t TextsToFile(uint8_t* image, uint8_t* trailer) {
  uint32_t size = 0;
  for (const TextField& field : TextFields) {
    char utf8[PathWidth];
    uint32_t length = FieldTextLength(image, field);
    std::memcpy(utf8, image + field.offset, length);
    utf8[length] = 0;
    char ansi[PathWidth];
    (void)PlatformUtf8ToAnsi(utf8, ansi, field.width);
    uint32_t ansiLength = static_cast<uint32_t>(std::strlen(ansi));
    std::memcpy(image + field.offset, ansi, ansiLength + 1);
    // Where the longer UTF-8 stood behind the ANSI text, the field is cleared again.
    if (length > ansiLength) std::memset(image + field.offset + ansiLength + 1, 0, length - ansiLength);
    if (IsAscii(utf8)) continue;
    if (size == 0) {
      std::memcpy(trailer, TextTrailerMarker, TextTrailerMarkerLength);
      size = TextTrailerMarkerLength;
    }
    uint8_t* entry = trailer + size;
    WriteWord16(entry, field.offset);
    WriteWord32(entry + 2, AnsiCheck(image, field));
    WriteWord16(entry + 6, length);
    std::memcpy(entry + TextTrailerEntryHead, utf8, length);
    size += TextTrailerEntryHead + length;
  }
  return size;
}
