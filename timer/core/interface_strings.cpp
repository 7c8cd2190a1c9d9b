// Loading the interface strings file into the fixed table of slots.
#include "interface_strings.h"

#include <cstring>

#include "folders.h"
#include "platform.h"
#include "string_slots.h"
#include "text.h"

char gInterfaceStrings[StringSlots * StringSlotSize];

namespace {

constexpr char StringsFileName[] = "Strings.txt";
constexpr uint32_t KeptCharacters = StringSlotSize - 1;
constexpr uint32_t ReadChunk = 4096;

// The text the strings files of earlier versions held in the slots that now have texts.
constexpr char OldPlaceholder[] = "aaaa";

void EndLine(StringsReader* reader, char* table) {
  if (reader->comment == 0 && reader->length >= 2 && reader->filled < MostStringsLoaded) {
    uint32_t kept = reader->length < KeptCharacters ? reader->length : KeptCharacters;
    char* slot = table + reader->filled * StringSlotSize;
    std::memcpy(slot, reader->line, kept);
    slot[kept] = 0;
    reader->filled += 1;
  }
  reader->length = 0;
  reader->comment = 0;
}

void StringsPath(const char* folder, char* path) {
  CopyText(folder, path);
  AppendText(path, StringsFileName);
}

// Writes the built-in copy to the data folder; a file that cannot be created stays as it was.
void WriteBuiltInStrings() {
  char path[PathWidth + sizeof StringsFileName];
  StringsPath(gFolders.Data, path);
  PlatformFile file = PlatformOpenFile(path, FileCreate);
  if (file == nullptr) return;
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
  PlatformBuiltInStrings(&bytes, &length);
  (void)PlatformWriteFile(file, bytes, length);
  PlatformCloseFile(file);
}

PlatformFile OpenStringsFile(const char* folder) {
  char path[PathWidth + sizeof StringsFileName];
  StringsPath(folder, path);
  return PlatformOpenFile(path, FileReadExclusive);
}

// The parser, storing into table (slots of StringSlotSize bytes).
void ReadStringsInto(char* table, StringsReader* reader, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t c = bytes[i];
    if (c == '\n') continue;
    if (c == '\r') {
      EndLine(reader, table);
      continue;
    }
    if (c == '#') reader->comment = 1;
    if (reader->length < KeptCharacters) reader->line[reader->length] = static_cast<char>(c);
    if (reader->length < KeptCharacters + 1) reader->length += 1;
  }
}

bool AddedSlotUnset(uint32_t slot) {
  const char* text = InterfaceString(slot);
  return text[0] == 0 || std::strcmp(text, OldPlaceholder) == 0;
}

// A strings file of an earlier version (or one of exactly 150 strings) leaves the added
// slots at "aaaa" or empty; they take the built-in texts, so that no placeholder is ever
// spoken or shown.
void FillAddedSlots() {
  bool unset = false;
  for (uint32_t slot = FirstAddedSlot; slot <= LastAddedSlot; ++slot) unset = unset || AddedSlotUnset(slot);
  if (!unset) return;
  static char builtIn[MostStringsLoaded * StringSlotSize];
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
  PlatformBuiltInStrings(&bytes, &length);
  StringsReader reader{};
  ReadStringsInto(builtIn, &reader, bytes, length);
  for (uint32_t slot = FirstAddedSlot; slot <= LastAddedSlot; ++slot) {
    if (AddedSlotUnset(slot)) std::memcpy(InterfaceString(slot), builtIn + slot * StringSlotSize, StringSlotSize);
  }
}

}  // namespace

void ReadStringsBytes(StringsReader* reader, const uint8_t* bytes, uint32_t count) {
  ReadStringsInto(gInterfaceStrings, reader, bytes, count);
}

void LoadInterfaceStrings() {
  PlatformFile file = OpenStringsFile(gFolders.Data);
  if (file == nullptr) file = OpenStringsFile(gFolders.Program);
  if (file == nullptr) {
    WriteBuiltInStrings();
    file = OpenStringsFile(gFolders.Data);
  }
  if (file == nullptr) PlatformStringFileError();

  StringsReader reader{};
  uint8_t chunk[ReadChunk];
  for (uint32_t got; (got = PlatformReadFile(file, chunk, ReadChunk)) != 0;) ReadStringsBytes(&reader, chunk, got);
  PlatformCloseFile(file);
  if (reader.filled < FewestStringsAccepted) PlatformStringFileError();
  FillAddedSlots();
  PlatformStringsLoaded();
}

void RestoreInterfaceStrings() {
  WriteBuiltInStrings();
  LoadInterfaceStrings();
}
