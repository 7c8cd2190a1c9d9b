/*
 * Puts a file header in front of a bitmap's own header and pixel rows and writes the three in
 * order.
 */
#include "bmp_file.h"

#include <cstdio>
#include <cstdlib>

bool WriteBmpFile(const char* path, const BITMAPINFOHEADER& info, const void* bits) {
  // Rows fill whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 16 bytes.
  DWORD stride = ((static_cast<DWORD>(info.biWidth) * info.biBitCount + 31) / 32) * 4;
  DWORD size = stride * static_cast<DWORD>(std::abs(info.biHeight));
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;  // "BM"
  header.bfOffBits = sizeof header + sizeof info;
  header.bfSize = header.bfOffBits + size;
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  bool written = std::fwrite(&header, sizeof header, 1, file) == 1 && std::fwrite(&info, sizeof info, 1, file) == 1 &&
                 std::fwrite(bits, size, 1, file) == 1;
  // Closing comes first, so that it happens after a failed write too.
  return std::fclose(file) == 0 && written;
}
