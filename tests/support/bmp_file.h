// Screenshots of the tests: writes device-independent bits as a BMP file.
#pragma once
#include <windows.h>

// Writes the file header, info and the pixel rows that info describes (24 or 32 bits a
// pixel, rows top-down or bottom-up as its height says). Returns whether all was written.
bool WriteBmpFile(const char* path, const BITMAPINFOHEADER& info, const void* bits);
