// Loading the interface strings file into the fixed table of slots.
#include "interface_strings.h"

#include <cstring>

#include "data_file.h"
#include "folders.h"
#include "platform.h"
#include "string_slots.h"
#include "text.h"

char gInterfaceStrings[StringSlots * StringSlotSize];

namespace {

constexpr char StringsFileName[] = "Strings.txt";
constexpr uint32_t StringsPathCapacity = PathWidth + sizeof StringsFileName;
constexpr uint32_t StringsUnreadable = 0xFFFFFFFF;

// The text the strings files of earlier versions held in the slots that now have texts.
constexpr char OldPlaceholder[] = "aaaa";

void StringsPath(const char* folder, char* path) {
  CopyText(folder, path);
  AppendText(path, StringsFileName);
}

void BuiltInBytes(const uint8_t** bytes, uint32_t* length) {
  *bytes = nullptr;
  *length = 0;
  PlatformBuiltInStrings(bytes, length);
}

// Writes the built-in copy to the data folder; a file that cannot be created stays as it was.
void WriteBuiltInStrings() {
  char path[StringsPathCapacity];
  StringsPath(gFolders.Data, path);
  PlatformFile file = PlatformOpenFile(path, FileCreate);
  if (file == nullptr) return;
  const uint8_t* bytes;
  uint32_t length;
  BuiltInBytes(&bytes, &length);
  (void)PlatformWriteFile(file, bytes, length);
  PlatformCloseFile(file);
}

// Reads the file at path (its first LongestStringsText bytes) into the table. False when
// it cannot be opened; filled gets the slots it filled.
bool ReadStringsFile(const char* path, uint32_t* filled) {
  static uint8_t bytes[LongestStringsText];
  PlatformFile file = PlatformOpenFile(path, FileReadExclusive);
  if (file == nullptr) return false;
  uint32_t length = ReadUpTo(file, bytes, LongestStringsText);
  PlatformCloseFile(file);
  *filled = ReadStringsText(gInterfaceStrings, bytes, length);
  return true;
}

// Tries the strings file of folder: false when it does not open. path gets its path.
bool TryStringsFile(const char* folder, char* path, uint32_t* filled) {
  StringsPath(folder, path);
  return ReadStringsFile(path, filled);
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
  const uint8_t* bytes;
  uint32_t length;
  BuiltInBytes(&bytes, &length);
  (void)ReadStringsText(builtIn, bytes, length);
  for (uint32_t slot = FirstAddedSlot; slot <= LastAddedSlot; ++slot) {
    if (AddedSlotUnset(slot)) std::memcpy(InterfaceString(slot), builtIn + slot * StringSlotSize, StringSlotSize);
  }
}

// The strings file at path cannot be used: it holds only filled lines of text, or
// (filled StringsUnreadable) it can neither be read nor written. The table takes the
// built-in strings, and the user is told.
void FallBackToBuiltIn(const char* path, uint32_t filled) {
  const uint8_t* bytes;
  uint32_t length;
  BuiltInBytes(&bytes, &length);
  (void)ReadStringsText(gInterfaceStrings, bytes, length);
  char message[StringsPathCapacity + 160];
  CopyText("The strings file\r\n", message);
  AppendText(message, path);
  if (filled == StringsUnreadable) {
    AppendText(message, "\r\ncan be neither read nor written.");
  } else {
    AppendText(message, "\r\nholds ");
    NumberToText(static_cast<int32_t>(filled), message + TextLength(message));
    AppendText(message, " of the 150 lines of text it needs.");
  }
  AppendText(message, "\r\nQuib goes on with its own English texts.");
  PlatformStringsProblem(message);
}

}  // namespace

void ReadStringsBytes(StringsReader* reader, const uint8_t* bytes, uint32_t count) {
  ReadStringsInto(gInterfaceStrings, reader, bytes, count);
}

void LoadInterfaceStrings() {
  char path[StringsPathCapacity];
  uint32_t filled = 0;
  // The first file that opens is the one read.
  bool opened = TryStringsFile(gFolders.Data, path, &filled) || TryStringsFile(gFolders.Program, path, &filled);
  if (!opened) {
    WriteBuiltInStrings();
    opened = TryStringsFile(gFolders.Data, path, &filled);
  }
  if (!opened) filled = StringsUnreadable;
  if (filled < FewestStringsAccepted || !opened) FallBackToBuiltIn(path, filled);
  FillAddedSlots();
  PlatformStringsLoaded();
}

void RestoreInterfaceStrings() {
  WriteBuiltInStrings();
  LoadInterfaceStrings();
}
