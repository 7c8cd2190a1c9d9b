// Any bytes as a catalog: the checks and searches stay inside the file, a found record
// is removed exactly (and so is the record of its log name), and a written record is found
// again.
#include <cstdlib>
#include <cstring>

#include "setup/format/catalog.h"
#include "setup/format/memory_file.h"
#include "setup/format/names.h"

static void Require(bool condition) {
  if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFile file;
  file.Bytes.assign(data, data + size);
  FileAccess access = MemoryFileAccess(&file);
  bool newer = false;
  CheckCatalogVersionForInstall(access, &newer);
  CheckCatalogVersionForUninstall(access);

  // The key of the first record, when there is one, so that removals are reached.
  char key[5] = "QUIB";
  if (size >= 13) std::memcpy(key, data + 9, 4);
  CatalogRecord record;
  uint32_t offset = 0;
  uint32_t found = FindCatalogRecord(access, key, &record, &offset);
  uint32_t records = size >= 9 ? static_cast<uint32_t>((size - 9) / CatalogRecordSize) : 0;
  Require(offset >= CatalogMagicSize && offset <= CatalogMagicSize + records * CatalogRecordSize);
  if (found != CatalogRecordMissing) {
    Require(std::memcmp(record.Key, key, 4) == 0 && record.Key[4] == 0);
    CatalogRecordVersion(record);
    CatalogRecord ofLog;
    uint32_t logOffset = 0;
    if (found == CatalogRecordFound) {
      Require(FindCatalogRecordOfLog(access, record.LogName, &ofLog, &logOffset));
      Require(logOffset <= offset && IsLogName(ofLog.LogName));
    }
    bool empty = false;
    MemoryFile copy;
    Require(CopyCatalogWithoutRecord(access, MemoryFileAccess(&copy), offset, &empty));
    Require(copy.Bytes.size() == CatalogMagicSize + (records - 1) * CatalogRecordSize);
    Require(std::memcmp(copy.Bytes.data(), file.Bytes.data(), offset) == 0);
    Require(empty == (records == 1));
    return 0;
  }
  if (std::strlen(key) != 4) return 0;
  CatalogRecord added = {};
  std::memcpy(added.Key, key, 4);
  std::memcpy(added.LogName, "Quib", 4);
  std::memcpy(added.VersionDigits, "1220", 4);
  Require(WriteCatalogRecord(access, offset, added, newer));
  Require(FindCatalogRecord(access, key, &record, &offset) == CatalogRecordFound);
  Require(std::memcmp(&record, &added, sizeof(added)) == 0);
  return 0;
}
