// The settings file's texts. The record's text fields hold the ANSI code page, so that a
// file reads as earlier versions wrote and read it; when a text's ANSI form differs from
// its UTF-8 (it is not plain ASCII), every text is also kept whole, as UTF-8, in a trailer
// after the record, which earlier versions never read and never write.
//
// Trailer, right after the 3,008 bytes of magic and record:
//   8 bytes  the marker "QUIBUTF8"
//   4 bytes  the CRC-32 of the 3,000-byte record as written (little-endian)
//   then the six texts (AlarmPath, TimeUpText, HeaderText, FontName, AlarmFileNow,
//   StoredTimeUpText) as UTF-8, each ended by a NUL.
// The trailer counts only while the record is still the one it was written with, so that
// whatever another program (an earlier version) wrote into the record wins; a text that is
// missing, too long for its field or not UTF-8 is taken from its field instead.
#pragma once
#include <cstdint>

#include "settings.h"

constexpr char TextTrailerMarker[] = "QUIBUTF8";
constexpr uint32_t TextTrailerHead = 12;  // the marker and the record's check
// The trailer with every text at its longest.
constexpr uint32_t TextTrailerCapacity = TextTrailerHead + 3 * PathWidth + 2 * NoteWidth + StoredNoteWidth;

// Turns the text fields of image, a record as the file holds it, from ANSI into UTF-8, or
// takes them from the trailer where that counts. Fields at or past held (the bytes of the
// record that a short file holds) are left alone. A text is cut at a whole character
// where its UTF-8 does not fit the field.
void TextsFromFile(uint8_t* image, uint32_t held, const uint8_t* trailer, uint32_t trailerSize);
// Turns the text fields of image, the record as the program holds it, into ANSI, and
// writes the trailer (TextTrailerCapacity bytes) when a text's ANSI form differs from its
// UTF-8. Returns the trailer's size: 0 when none does.
uint32_t TextsToFile(uint8_t* image, uint8_t* trailer);
