// Reading a strings file: its encoding, then its lines into the slots of a table.
//
// A file that starts with the bytes EF BB BF is UTF-8, one that starts with FF FE is
// UTF-16 little-endian (the marks themselves are no text); any other file is UTF-8 when
// all of it is well-formed UTF-8, and otherwise in the ANSI code page, as every strings
// file of earlier versions was. A line ends at CR, at LF, or at the pair CR LF. A line
// that holds a "#", or fewer than two characters, takes no slot; any other line gives its
// first 49 characters to the next slot (of an ANSI file, its first 49 bytes, as before),
// up to 151 slots.
#pragma once
#include <cstdint>

#include "utf8.h"

constexpr uint32_t StringCharacters = 49;   // the characters of a line that a slot keeps
// A slot: 49 characters of UTF-8, at most four bytes each, and the terminator.
constexpr uint32_t StringSlotSize = 4 * StringCharacters + 4;
constexpr uint32_t MostStringsLoaded = 151;
constexpr uint32_t FewestStringsAccepted = 150;

enum StringsEncoding : uint32_t { StringsAnsi, StringsUtf8, StringsUtf16 };

// The first pass over a file: its first bytes and whether it is well-formed UTF-8.
struct StringsSniffer {
  uint8_t head[3];
  uint32_t seen;  // bytes fed so far (counted up to 3)
  Utf8Scan scan;
  bool malformed;
};
void SniffStringsBytes(StringsSniffer* sniffer, const uint8_t* bytes, uint32_t count);
// The encoding the bytes fed show, and the length of the byte-order mark to pass over.
StringsEncoding SniffedEncoding(const StringsSniffer& sniffer, uint32_t* markLength);

// The second pass: the parser, fed the file's bytes in any pieces. Set encoding and skip
// (the mark's length) before the first bytes.
struct StringsReader {
  StringsEncoding encoding;
  uint32_t skip;                                  // bytes of the mark still to pass over
  char line[4 * StringCharacters + 1];            // the current line's kept bytes
  uint32_t length;                                // bytes kept
  uint32_t characters;                            // characters of the line, counted to 50
  uint32_t comment;                               // 1 when the line holds a "#"
  uint32_t afterCr;                               // 1 right after a CR: an LF ends no line
  uint32_t filled;                                // slots filled so far
  uint32_t oddByte;                               // UTF-16: the first byte of a unit, + 0x100
  uint32_t highSurrogate;                         // UTF-16: the first of a pair, or 0
};
// Parses count bytes into table (slots of StringSlotSize bytes).
void ReadStringsInto(char* table, StringsReader* reader, const uint8_t* bytes, uint32_t count);
