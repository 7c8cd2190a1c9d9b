// The settings file's texts. The record's text fields hold the ANSI code page, so that a
// file reads as earlier versions wrote and read it; a text that is not plain ASCII is also
// kept whole, as UTF-8, in a trailer after the record, which earlier versions never read.
//
// Trailer (little-endian), right after the 3,008 bytes of magic and record:
//   8 bytes  the marker "QUIBUTF8"
//   then one entry a text: 2 bytes the field's offset in the record, 4 bytes the CRC-32 of
//   the ANSI text the field holds (its bytes up to the NUL), 2 bytes the UTF-8 text's length,
//   then the UTF-8 text without its NUL.
// An entry counts only while its field still holds the ANSI text it was written with, so
// that whatever another program (an earlier version) wrote into the field wins; an entry
// of an unknown field, too long, not UTF-8 or cut short is passed over.
#pragma once
#include <cstdint>

#include "settings.h"

constexpr char TextTrailerMarker[] = "QUIBUTF8";
constexpr uint32_t TextTrailerMarkerLength = 8;
constexpr uint32_t TextTrailerEntryHead = 8;
// The trailer with an entry for each text field at its longest.
constexpr uint32_t TextTrailerCapacity = TextTrailerMarkerLength + 6 * TextTrailerEntryHead + 3 * PathWidth +
                                         2 * NoteWidth + StoredNoteWidth;

// Turns the text fields of image, a record as the file holds it, from ANSI into UTF-8,
// each field from its trailer entry where that counts. Fields at or past held (the bytes
// of the record that a short file holds) are left alone. A text is cut at a whole
// character where its UTF-8 does not fit the field.
void TextsFromFile(uint8_t* image, uint32_t held, const uint8_t* trailer, uint32_t trailerSize);
// Turns the text fields of image, the record as the program holds it, into ANSI, and
// writes into trailer (TextTrailerCapacity bytes) the entries of the texts that are not
// plain ASCII. Returns the trailer's size: 0 when every text is plain ASCII.
uint32_t TextsToFile(uint8_t* image, uint8_t* trailer);
