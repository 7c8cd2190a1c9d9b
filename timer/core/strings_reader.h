// Reading a strings file: its encoding, then its lines into the slots of a table.
//
// A file that starts with the bytes FF FE is UTF-16 little-endian; any other file is
// UTF-8 when all of it (after the mark EF BB BF, if it starts with that) is well-formed
// UTF-8, and otherwise in the ANSI code page, as every strings file of earlier versions
// was. The marks themselves are no text. A line ends at CR, at LF, or at the pair CR LF. A line
// that holds a "#", or fewer than two characters, takes no slot; any other line gives its
// first 49 characters to the next slot (of an ANSI file, its first 49 bytes, as before),
// up to 151 slots.
#pragma once
#include <cstdint>

constexpr uint32_t StringCharacters = 49;   // the characters of a line that a slot keeps
// A slot: 49 characters of UTF-8, at most four bytes each, and the terminator.
constexpr uint32_t StringSlotSize = 4 * StringCharacters + 4;
constexpr uint32_t MostStringsLoaded = 151;
constexpr uint32_t FewestStringsAccepted = 150;

// The longest strings file read: its texts lie in far fewer bytes.
constexpr uint32_t LongestStringsText = 128 * 1024;

// Parses the file's length bytes (at most LongestStringsText) into table, slots of
// StringSlotSize bytes, in the encoding they show; returns the slots filled.
uint32_t ReadStringsText(char* table, const uint8_t* bytes, uint32_t length);

enum StringsEncoding : uint32_t { StringsAnsi, StringsUtf8 };

// The parser of ReadStringsText, fed ANSI or well-formed UTF-8 in any pieces. Set
// encoding and skip (the length of a mark to pass over) before the first bytes.
struct StringsReader {
  StringsEncoding encoding;
  uint32_t skip;           // bytes of the mark still to pass over
  uint32_t length;         // bytes of the current line kept
  uint32_t characters;     // characters of the line, counted to 50
  uint32_t comment;        // 1 when the line holds a "#"
  uint32_t afterCr;        // 1 right after a CR: an LF ends no line
  uint32_t filled;         // slots filled so far
  char line[4 * StringCharacters + 1];  // the current line's kept bytes
};
void ReadStringsInto(char* table, StringsReader* reader, const uint8_t* bytes, uint32_t count);
