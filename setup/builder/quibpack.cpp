// quibpack DESCRIPTION OUTPUT: writes the package data file (*.INA) that the
// description names (see setup/builder/package_builder.h for its fields).
#include <cstdio>
#include <cstring>
#include <vector>

#include "setup/builder/package_builder.h"

static bool ReadDescription(const char* path, std::vector<char>* text) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char block[4096];
  size_t count;
  while ((count = std::fread(block, 1, sizeof(block), file)) > 0) text->insert(text->end(), block, block + count);
  // fread returns 0 both at the end and on an error, so ferror must tell them apart while the file
  // is still open.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // The parser gets text.data() as a C string; with this zero even an empty file gives a valid
  // empty text.
  text->push_back(0);
  return !failed;
}

static bool WriteOutput(const char* path, const MemoryFile& package) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(package.Bytes.data(), 1, package.Bytes.size(), file) == package.Bytes.size();
  // fclose flushes buffered bytes and can fail where fwrite did not. It stands first in the && so
  // that the file is closed even after a failed write.
  written = std::fclose(file) == 0 && written;
  // No half-written package stays behind under the output name.
  if (!written) std::remove(path);
  return written;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quibpack DESCRIPTION OUTPUT.INA\n");
    return 2;
  }
  std::vector<char> text;
  if (!ReadDescription(argv[1], &text)) {
    std::fprintf(stderr, "quibpack: cannot read %s\n", argv[1]);
    return 1;
  }
  static PackageDescription description;
  char folder[600], message[600];
  // With this limit, the folder part of the path fits in folder together with its zero.
  if (std::strlen(argv[1]) >= sizeof(folder)) {
    std::fprintf(stderr, "quibpack: the description path is longer than 599 characters\n");
    return 1;
  }
  FolderOfPath(argv[1], folder);
  MemoryFile package;
  // The package is built wholly in memory, and the output is opened only after both steps succeed,
  // so a bad description leaves an existing output file alone. The || keeps BuildPackage from
  // running on a failed parse.
  if (!ParsePackageDescription(text.data(), folder, &description, message) ||
      !BuildPackage(description, &package, message)) {
    std::fprintf(stderr, "quibpack: %s: %s\n", argv[1], message);
    return 1;
  }
  if (!WriteOutput(argv[2], package)) {
    std::fprintf(stderr, "quibpack: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("quibpack: wrote %s (%u files, %u bytes)\n", argv[2], description.FileCount,
              static_cast<unsigned>(package.Bytes.size()));
  return 0;
}
