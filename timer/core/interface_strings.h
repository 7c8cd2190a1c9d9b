// The interface strings: every caption, menu entry and tooltip by slot number, loaded
// from "Strings.txt" (data folder, then program folder, else the built-in copy).
#pragma once
#include <cstdint>

#include "strings_reader.h"

constexpr uint32_t StringSlots = 200;
// 200 slots of UTF-8 text; the table never moves, so a slot's address may be kept.
extern char gInterfaceStrings[StringSlots * StringSlotSize];

// The address of slot n (n below 200; string_slots.h names the slots of the file).
inline char* InterfaceString(uint32_t n) { return gInterfaceStrings + n * StringSlotSize; }

// Fills the table from the strings file (its first 128 KB). A file that cannot be used (too few strings, or
// none that opens or can be written) is said in a message box with its path, and the
// table takes the built-in strings. The slots added last (string_slots.h) that the file
// leaves empty or at the old placeholder take their built-in texts.
void LoadInterfaceStrings();
// Writes the strings the program starts with over the data folder's "Strings.txt", then
// loads it: the file of the Windows display language beside the program
// ("Strings.de-DE.txt", else "Strings.de.txt") when there is one, else the built-in copy.
// A first run without a strings file in either folder writes them the same way.
void RestoreInterfaceStrings();
// The user's choice of language: copies the strings file at path beside the program
// ("Strings.fr.txt"), or (nullptr) the built-in copy, over the data folder's "Strings.txt",
// then loads it. Nothing changes when the copy cannot be made.
void SwitchInterfaceStrings(const char* path);
// Whether the strings file at path (nullptr: the built-in copy) holds the strings in use:
// the language in use.
bool InterfaceStringsFrom(const char* path);

// The parser into this table (strings_reader.h).
void ReadStringsBytes(StringsReader* reader, const uint8_t* bytes, uint32_t count);
