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
// In the trailer's order.
constexpr TextField TextFields[] = {
    {offsetof(SettingsBlock, AlarmPath), PathWidth},
    {offsetof(SettingsBlock, TimeUpText), NoteWidth},
    {offsetof(SettingsBlock, HeaderText), NoteWidth},
    {offsetof(SettingsBlock, FontName), PathWidth},
    {offsetof(SettingsBlock, AlarmFileNow), PathWidth},
    {offsetof(SettingsBlock, StoredTimeUpText), StoredNoteWidth},
};

uint32_t RecordCheck(const uint8_t* image) { return Crc32(0, image, sizeof(SettingsBlock)); }

// The field's text, up to its NUL and never its last byte, into text (the field's width).
uint32_t FieldText(const uint8_t* image, const TextField& field, char* text) {
  const uint8_t* start = image + field.offset;
  uint32_t length = 0;
  while (length < field.width - 1 && start[length] != 0) ++length;
  std::memcpy(text, start, length);
  text[length] = 0;
  return length;
}

}  // namespace

void TextsFromFile(uint8_t* image, uint32_t held, const uint8_t* trailer, uint32_t trailerSize) {
  bool counts = trailerSize >= TextTrailerHead && std::memcmp(trailer, TextTrailerMarker, 8) == 0 &&
                (uint32_t{trailer[8]} | uint32_t{trailer[9]} << 8 | uint32_t{trailer[10]} << 16 |
                 uint32_t{trailer[11]} << 24) == RecordCheck(image);
  uint32_t at = TextTrailerHead;
  for (const TextField& field : TextFields) {
    if (field.offset >= held) continue;
    char text[PathWidth];
    // The next text of the trailer, when it is whole, fits the field and is UTF-8.
    const void* end = counts && at < trailerSize ? std::memchr(trailer + at, 0, trailerSize - at) : nullptr;
    uint32_t length = end ? static_cast<uint32_t>(static_cast<const uint8_t*>(end) - (trailer + at)) : 0;
    if (end && length < field.width && IsUtf8(trailer + at, length)) {
      std::memcpy(text, trailer + at, length + 1);
    } else {
      char ansi[PathWidth];
      FieldText(image, field, ansi);
      PlatformAnsiToUtf8(ansi, text, field.width);
    }
    at += length + 1;
    std::memcpy(image + field.offset, text, std::strlen(text) + 1);
  }
}

uint32_t TextsToFile(uint8_t* image, uint8_t* trailer) {
  uint32_t size = TextTrailerHead;
  bool held = true;  // every text as its ANSI form
  for (const TextField& field : TextFields) {
    char* utf8 = reinterpret_cast<char*>(trailer + size);
    uint32_t length = FieldText(image, field, utf8);
    size += length + 1;
    char ansi[PathWidth];
    PlatformUtf8ToAnsi(utf8, ansi, field.width);
    held = held && std::strcmp(ansi, utf8) == 0;
    std::memcpy(image + field.offset, ansi, std::strlen(ansi) + 1);
  }
  if (held) return 0;
  std::memcpy(trailer, TextTrailerMarker, 8);
  uint32_t check = RecordCheck(image);
  for (uint32_t i = 0; i < 4; ++i) trailer[8 + i] = static_cast<uint8_t>(check >> (8 * i));
  return size;
}
