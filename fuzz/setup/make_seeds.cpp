// Writes the large seeds of the package and catalog fuzzers into FOLDER/package and
// FOLDER/catalog: a sealed package of about 600,000 bytes (one body of the largest size,
// four more, a long licence and both uninstall blocks) and a catalog of 3,000 records, so
// that inputs of a realistic size are fuzzed, not only the small seeds of fuzz/corpus.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "setup/builder/package_writer.h"
#include "setup/format/catalog.h"
#include "setup/format/memory_file.h"
#include "setup/format/package_integrity.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that it runs even after a short write, and its result counts because
  // buffered bytes may only reach the disk at that point.
  return std::fclose(file) == 0 && written;
}

void Text(char* field, const char* text) { std::strcpy(field, text); }

std::vector<uint8_t> LargePackage() {
  static PackageInfo info;
  Text(info.ProgramName, "Quib");
  Text(info.Purpose, "A countdown and count-up timer");
  // Each line adds 44 characters and the last is added below the limit less 80, so the text ends
  // at least 37 characters short of MaxLicenceLength.
  std::string licence;
  while (licence.size() < MaxLicenceLength - 80) licence += "The licence of the timer, line after line.\r\n";
  Text(info.LicenceText, licence.c_str());
  Text(info.VersionDigits, "1220");
  Text(info.Header.Key, "QUIB");
  Text(info.Header.LogName, "Quib");
  info.Header.Flags = FlagOftenRunning;
  info.Header.SizeKb = 580;
  const char* const names[] = {"Quib.exe", "ReadMe.htm", "Sounds.dat", "Strings.txt", "DefSet.txt"};
  // Matched to names by index; the 0 gives DefSet.txt an empty body, so a file without one is in
  // the seed too.
  const uint32_t sizes[] = {MaxBodySize, 40000, 30000, 3000, 0};
  static std::vector<uint8_t> bodies[5];
  PackageBody records[5];
  info.Header.FileCount = 5;
  for (uint32_t i = 0; i < 5; i++) {
    Text(info.FileNames[i], names[i]);
    bodies[i].resize(sizes[i]);
    for (uint32_t at = 0; at < sizes[i]; at++) bodies[i][at] = static_cast<uint8_t>((at * 131 + i) >> 3);
    // The record borrows the vector's memory, so bodies must stay alive and keep their sizes until
    // WritePackage has run.
    records[i] = PackageBody{bodies[i].data(), sizes[i]};
  }
  // The lengths leave out the terminator: 8 for "Quib.exe" and 12 for "/uninstalled", so they must
  // change along with the texts.
  info.RunAtUninstall.FileLength = 8;
  Text(info.RunAtUninstall.File, "Quib.exe");
  info.RunAtUninstall.ParametersLength = 12;
  Text(info.RunAtUninstall.Parameters, "/uninstalled");
  info.RegistryCleanup.Present = 1;
  info.RegistryCleanup.RootKey = 0x80000001u;
  Text(info.RegistryCleanup.KeyPath, "Software\\Vostrane\\Quib");
  Text(info.RegistryCleanup.ValueName, "Placement");
  MemoryFile file;
  // Sealing comes last because changing a byte afterwards would make the package check as damaged.
  // An empty result tells main that either step failed.
  if (!WritePackage(MemoryFileAccess(&file), info, records) || !SealPackage(MemoryFileAccess(&file))) return {};
  return file.Bytes;
}

std::vector<uint8_t> LargeCatalog() {
  std::vector<uint8_t> bytes(CatalogMagic, CatalogMagic + CatalogMagicSize);
  const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (uint32_t i = 0; i < 3000; i++) {
    CatalogRecord record = {};
    // Writes i as three base-36 digits after the K, so that each record has its own key: 2999 is 2
    // * 1296 + 11 * 36 + 11 and gives "K2BB".
    char key[5] = {'K', digits[i / 36 / 36 % 36], digits[i / 36 % 36], digits[i % 36], 0};
    std::memcpy(record.Key, key, 5);
    std::snprintf(record.LogName, sizeof(record.LogName), "Log%u", i);
    std::snprintf(record.VersionDigits, sizeof(record.VersionDigits), "%04u", i % 10000);
    // The record goes out as its bytes lie in memory, so the struct's layout is the file's layout;
    // the zeroed start keeps the bytes behind each text the same in every run.
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&record);
    bytes.insert(bytes.end(), raw, raw + CatalogRecordSize);
  }
  return bytes;
}

}  // namespace

// Returns 2 for wrong usage and 1 for a failed seed. The package and catalog subfolders must exist
// already, since fopen creates no folders.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER\n");
    return 2;
  }
  std::string folder = argv[1];
  std::vector<uint8_t> package = LargePackage();
  if (package.empty() || !Save(folder + "/package/large.INA", package) ||
      !Save(folder + "/catalog/large.UNA", LargeCatalog())) {
    std::fprintf(stderr, "make_seeds: cannot write the seeds into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}
