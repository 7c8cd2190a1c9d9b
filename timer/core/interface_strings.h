// The interface strings: every caption, menu entry and tooltip by slot number, loaded
// from "Strings.txt" (data folder, then program folder, else the built-in copy).
#pragma once
#include <cstdint>

constexpr uint32_t StringSlots = 200;
constexpr uint32_t StringSlotSize = 50;
// 200 slots of 50 bytes; the table never moves, so a slot's address may be kept.
extern char gInterfaceStrings[StringSlots * StringSlotSize];

// The address of slot n (n below 200; string_slots.h names the slots of the file).
inline char* InterfaceString(uint32_t n) { return gInterfaceStrings + n * StringSlotSize; }

// Fills the table from the strings file; a missing or short file ends the process with
// "String File Error!". The slots added last (string_slots.h) that the file leaves empty
// or at the old placeholder take their built-in texts.
void LoadInterfaceStrings();
// Writes the built-in copy over the data folder's "Strings.txt", then loads it.
void RestoreInterfaceStrings();

// The parser, fed the file's bytes in any pieces. It stores each completed line of two or
// more characters without "#" (its first 49 characters) in the next of at most 151 slots.
struct StringsReader {
  char line[StringSlotSize];
  uint32_t length;   // characters of the current line (counted beyond the 49 kept)
  uint32_t comment;  // 1 when the current line holds a "#"
  uint32_t filled;   // slots filled so far
};
void ReadStringsBytes(StringsReader* reader, const uint8_t* bytes, uint32_t count);
constexpr uint32_t MostStringsLoaded = 151;
constexpr uint32_t FewestStringsAccepted = 150;
