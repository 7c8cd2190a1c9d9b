// Loading the interface strings file into the fixed table of slots.
#include "interface_strings.h"

#include <cstring>

#include "folders.h"
#include "platform.h"
#include "text.h"

char InterfaceStrings[StringSlots * StringSlotSize];

namespace {

constexpr char StringsFileName[] = "Strings.txt";
constexpr uint32_t KeptCharacters = StringSlotSize - 1;
constexpr uint32_t ReadChunk = 4096;

void EndLine(StringsReader* reader) {
  if (reader->comment == 0 && reader->length >= 2 && reader->filled < MostStringsLoaded) {
    uint32_t kept = reader->length < KeptCharacters ? reader->length : KeptCharacters;
    char* slot = InterfaceString(reader->filled);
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
  StringsPath(Folders.Data, path);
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

}  // namespace

void ReadStringsBytes(StringsReader* reader, const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t c = bytes[i];
    if (c == '\n') continue;
    if (c == '\r') {
      EndLine(reader);
      continue;
    }
    if (c == '#') reader->comment = 1;
    if (reader->length < KeptCharacters) reader->line[reader->length] = static_cast<char>(c);
    if (reader->length < KeptCharacters + 1) reader->length += 1;
  }
}

void LoadInterfaceStrings() {
  PlatformFile file = OpenStringsFile(Folders.Data);
  if (file == nullptr) file = OpenStringsFile(Folders.Program);
  if (file == nullptr) {
    WriteBuiltInStrings();
    file = OpenStringsFile(Folders.Data);
  }
  if (file == nullptr) PlatformStringFileError();

  StringsReader reader{};
  uint8_t chunk[ReadChunk];
  for (uint32_t got; (got = PlatformReadFile(file, chunk, ReadChunk)) != 0;) ReadStringsBytes(&reader, chunk, got);
  PlatformCloseFile(file);
  if (reader.filled < FewestStringsAccepted) PlatformStringFileError();
  PlatformStringsLoaded();
}

void RestoreInterfaceStrings() {
  WriteBuiltInStrings();
  LoadInterfaceStrings();
}
