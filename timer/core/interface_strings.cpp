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
constexpr uint32_t LanguageTagSize = 86;  // a Windows locale name, as UTF-8

// The texts the strings files of earlier versions held in the slots that now have texts.
constexpr char OldPlaceholder[] = "aaaa";
constexpr char OldFree[] = "FREE";

void StringsPath(const char* folder, char* path) {
  CopyText(folder, path);
  AppendText(path, StringsFileName);
}

void BuiltInBytes(const uint8_t** bytes, uint32_t* length) {
  *bytes = nullptr;
  *length = 0;
  PlatformBuiltInStrings(bytes, length);
}

// The bytes of the last strings file read or copied.
uint8_t FileBytes[LongestStringsText];

// Reads the file at path into FileBytes; returns its length, or StringsUnreadable. Timers
// starting together read the same file, so it is read with others reading alongside; a
// file that is there but held (being written) is tried again as the data files are.
uint32_t ReadWholeFile(const char* path) {
  PlatformFile file;
  for (uint32_t attempt = 1; (file = PlatformOpenFile(path, FileReadShared)) == nullptr; ++attempt) {
    if (attempt == ReplaceAttempts || !PlatformFileExists(path)) return StringsUnreadable;
    PlatformPause(ReplacePauseMs);
  }
  uint32_t length = ReadUpTo(file, FileBytes, LongestStringsText);
  PlatformCloseFile(file);
  return length;
}

// A second table of strings: the built-in ones, for the slots that files of earlier
// versions lack, or those of a file compared with the ones in use.
char OtherStrings[MostStringsLoaded * StringSlotSize];

// The bytes of the strings file at path, or (nullptr) of the built-in copy; false when the
// file cannot be read.
bool SourceBytes(const char* path, const uint8_t** bytes, uint32_t* length) {
  *bytes = FileBytes;
  if (path == nullptr) BuiltInBytes(bytes, length);
  else if ((*length = ReadWholeFile(path)) == StringsUnreadable) return false;
  return true;
}

// Copies the strings file at path, or (nullptr) the built-in copy, to the data folder;
// false when it cannot be read or written (an earlier file then stays as it was).
bool WriteStringsFrom(const char* path) {
  const uint8_t* bytes;
  uint32_t length;
  if (!SourceBytes(path, &bytes, &length)) return false;
  char target[StringsPathCapacity];
  StringsPath(gFolders.Data, target);
  PlatformFile file = PlatformOpenFile(target, FileCreate);
  if (file == nullptr) return false;
  bool written = PlatformWriteFile(file, bytes, length);
  PlatformCloseFile(file);
  return written;
}

// The strings file of the Windows display language beside the program, into path:
// "Strings.de-DE.txt", else "Strings.de.txt". False when neither is there.
bool DisplayLanguageFile(char* path) {
  char tag[LanguageTagSize];
  PlatformDisplayLanguage(tag, LanguageTagSize);
  for (char* end = tag + TextLength(tag);;) {
    CopyText(gFolders.Program, path);
    AppendText(path, "Strings.");
    AppendText(path, tag);
    AppendText(path, ".txt");
    if (PlatformFileExists(path)) return true;
    // "de-DE" once more as "de"; a name of the language alone has no more to try.
    while (end > tag && *end != '-') --end;
    if (end == tag) return false;
    *end = 0;
  }
}

// The strings the program starts with, written to the data folder: those of the display
// language when they are shipped, else the built-in copy.
void WriteDefaultStrings() {
  char path[StringsPathCapacity + LanguageTagSize];
  if (!DisplayLanguageFile(path) || !WriteStringsFrom(path)) (void)WriteStringsFrom(nullptr);
}

// Reads the file at path (its first LongestStringsText bytes) into the table. False when
// it cannot be opened; filled gets the slots it filled.
bool ReadStringsFile(const char* path, uint32_t* filled) {
  uint32_t length = ReadWholeFile(path);
  if (length == StringsUnreadable) return false;
  *filled = ReadStringsText(gInterfaceStrings, FileBytes, length);
  return true;
}

// Tries the strings file of folder: false when it does not open. path gets its path.
bool TryStringsFile(const char* folder, char* path, uint32_t* filled) {
  StringsPath(folder, path);
  return ReadStringsFile(path, filled);
}

bool AddedSlotUnset(uint32_t slot) {
  const char* text = InterfaceString(slot);
  return text[0] == 0 || std::strcmp(text, OldPlaceholder) == 0 || std::strcmp(text, OldFree) == 0;
}

// A strings file of an earlier version (or one of exactly 150 strings) leaves the added
// slots at a placeholder or empty; they take the built-in texts, so that no placeholder is
// ever spoken or shown.
void FillAddedSlots() {
  bool unset = false;
  for (uint32_t slot : AddedSlots) unset = unset || AddedSlotUnset(slot);
  if (!unset) return;
  const uint8_t* bytes;
  uint32_t length;
  BuiltInBytes(&bytes, &length);
  (void)ReadStringsText(OtherStrings, bytes, length);
  for (uint32_t slot : AddedSlots) {
    if (AddedSlotUnset(slot)) std::memcpy(InterfaceString(slot), OtherStrings + slot * StringSlotSize, StringSlotSize);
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
    WriteDefaultStrings();
    opened = TryStringsFile(gFolders.Data, path, &filled);
  }
  if (!opened) filled = StringsUnreadable;
  if (filled < FewestStringsAccepted || !opened) FallBackToBuiltIn(path, filled);
  FillAddedSlots();
  PlatformStringsLoaded();
}

void RestoreInterfaceStrings() {
  WriteDefaultStrings();
  LoadInterfaceStrings();
}

void SwitchInterfaceStrings(const char* path) {
  if (WriteStringsFrom(path)) LoadInterfaceStrings();
}

bool InterfaceStringsFrom(const char* path) {
  const uint8_t* bytes;
  uint32_t length;
  if (!SourceBytes(path, &bytes, &length)) return false;
  uint32_t filled = ReadStringsText(OtherStrings, bytes, length);
  for (uint32_t slot = 0; slot < filled; ++slot) {
    if (std::strcmp(OtherStrings + slot * StringSlotSize, InterfaceString(slot)) != 0) return false;
  }
  return filled >= FewestStringsAccepted;
}
