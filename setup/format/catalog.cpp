/*
 * Reads and updates the catalog as a 9-byte magic followed by 19-byte records, which are found by
 * scanning from the front. The version checks look only at the magic; the searches seek past it
 * and hand back a record, two of them with its offset. WriteCatalogRecord takes the offset from
 * FindCatalogRecord to replace or append, while CopyCatalogWithoutRecord takes one to leave a
 * record out. The file position is shared state, so each operation seeks before its first read or
 * write.
 */
#include "setup/format/catalog.h"

#include <cstring>

#include "setup/format/names.h"

// The record's sizes rule: 5 of the header's 6 key bytes and 9 of its 10 log-name bytes are
// copied. No terminator is added, so the source must have its zero within those bytes.
void PrepareCatalogRecord(const PackageInfo& package, CatalogRecord* record) {
  std::memcpy(record->Key, package.Header.Key, sizeof(record->Key));
  std::memcpy(record->LogName, package.Header.LogName, sizeof(record->LogName));
  std::memcpy(record->VersionDigits, package.VersionDigits, sizeof(record->VersionDigits));
}

uint32_t ReadCatalogVersion(const FileAccess& file, uint32_t* version) {
  *version = 0;
  char magic[CatalogMagicSize];
  if (!file.Seek(file.Context, 0) || !ReadExact(file, magic, sizeof(magic)))
    return CatalogVersionMissing;
  // For "PLVA0087D" the value runs 0, 0, 8, 87. At a byte that is not a digit *version keeps the
  // part read so far, so callers must look at the result first.
  for (int i = 4; i < 8; i++) {
    if (magic[i] < '0' || magic[i] > '9') return CatalogVersionNotDigits;
    *version = *version * 10 + static_cast<uint32_t>(magic[i] - '0');
  }
  return CatalogVersionRead;
}

bool CheckCatalogVersionForInstall(const FileAccess& file, bool* newerCatalog) {
  uint32_t version;
  uint32_t result = ReadCatalogVersion(file, &version);
  if (result == CatalogVersionMissing) {
    *newerCatalog = false;  // empty: it gets our magic
    return false;
  }
  if (result == CatalogVersionNotDigits) {
    *newerCatalog = true;
    return true;
  }
  *newerCatalog = version > CatalogVersion;
  // Version 87 or lower sets neither answer, 88 to 100 sets only *newerCatalog, and 101 or more
  // also asks the user.
  return version > 100;
}

bool CheckCatalogVersionForUninstall(const FileAccess& file) {
  uint32_t version;
  uint32_t result = ReadCatalogVersion(file, &version);
  if (result == CatalogVersionMissing) return false;
  // Stricter than at install: an older catalog asks as well, so 86 and 88 both return true.
  return result != CatalogVersionRead || version != CatalogVersion;
}

// The length test comes first, so that memcmp cannot read past a short key. A record whose fifth
// key byte is not zero matches no key.
static bool KeysEqual(const char* recordKey, const char* key) {
  return std::strlen(key) == 4 && std::memcmp(recordKey, key, 4) == 0 && recordKey[4] == 0;
}

uint32_t FindCatalogRecord(const FileAccess& file, const char* key, CatalogRecord* record,
                           uint32_t* offset) {
  *offset = CatalogMagicSize;
  // When nothing is found, the caller gets a record of zeros and not stale bytes.
  std::memset(record, 0, sizeof(*record));
  if (!file.Seek(file.Context, CatalogMagicSize)) return CatalogRecordMissing;
  CatalogRecord candidate;
  while (ReadExact(file, &candidate, CatalogRecordSize)) {
    if (KeysEqual(candidate.Key, key)) {
      *record = candidate;
      record->VersionDigits[4] = 0;
      // IsLogName calls strlen, so a zero must first be known to lie within the 9 bytes. A damaged
      // record is still handed back through *record.
      bool logNameEnds = std::memchr(candidate.LogName, 0, sizeof(candidate.LogName)) != nullptr;
      return logNameEnds && IsLogName(candidate.LogName) ? CatalogRecordFound : CatalogRecordDamaged;
    }
    *offset += CatalogRecordSize;
  }
  return CatalogRecordMissing;
}

bool FindOtherOwnerOfLogName(const FileAccess& file, const char* key, const char* logName,
                             CatalogRecord* record) {
  if (!file.Seek(file.Context, CatalogMagicSize)) return false;
  CatalogRecord candidate;
  while (ReadExact(file, &candidate, CatalogRecordSize)) {
    // Terminators are forced before comparing, so a record with damaged fields is still read as
    // text and can still count as an owner of the log name.
    candidate.Key[4] = 0;
    candidate.LogName[8] = 0;
    candidate.VersionDigits[4] = 0;
    if (!KeysEqual(candidate.Key, key) && SameNameIgnoringCase(candidate.LogName, logName)) {
      *record = candidate;
      return true;
    }
  }
  return false;
}

uint32_t CatalogRecordVersion(const CatalogRecord& record) {
  uint32_t number = 0;
  // "0087" gives 87 and "12x4" gives 12; a first byte that is not a digit gives 0.
  for (int i = 0; i < 4 && record.VersionDigits[i] >= '0' && record.VersionDigits[i] <= '9'; i++)
    number = number * 10 + static_cast<uint32_t>(record.VersionDigits[i] - '0');
  return number;
}

bool FindCatalogRecordOfLog(const FileAccess& file, const char* logName, CatalogRecord* record,
                            uint32_t* offset) {
  *offset = CatalogMagicSize;
  if (!file.Seek(file.Context, CatalogMagicSize)) return false;
  // The caller's record is the read buffer itself, so after a miss it holds leftovers of the last
  // read; use it only when the result is true.
  while (ReadExact(file, record, CatalogRecordSize)) {
    record->LogName[sizeof(record->LogName) - 1] = 0;
    record->VersionDigits[4] = 0;
    if (SameNameIgnoringCase(record->LogName, logName)) return true;
    *offset += CatalogRecordSize;
  }
  return false;
}

bool WriteCatalogRecord(const FileAccess& file, uint32_t offset, const CatalogRecord& record,
                        bool newerCatalog) {
  // Rewriting the magic also raises an older catalog's version digits to 0087. A newer catalog
  // keeps its own.
  if (!newerCatalog &&
      !(file.Seek(file.Context, 0) && file.Write(file.Context, CatalogMagic, CatalogMagicSize)))
    return false;
  return file.Seek(file.Context, offset) && file.Write(file.Context, &record, CatalogRecordSize);
}

bool CopyCatalogWithoutRecord(const FileAccess& from, const FileAccess& to, uint32_t offset,
                              bool* catalogEmpty) {
  *catalogEmpty = true;
  uint8_t magic[CatalogMagicSize];
  // The magic is copied as read, so the version digits of the old catalog survive.
  if (!from.Seek(from.Context, 0) || !ReadExact(from, magic, sizeof(magic)) ||
      !to.Write(to.Context, magic, sizeof(magic)))
    return false;
  CatalogRecord record;
  for (uint32_t at = CatalogMagicSize; ReadExact(from, &record, CatalogRecordSize); at += CatalogRecordSize) {
    // With records at 9, 28 and 47 and offset 28, the first and third are copied. An offset at
    // which no record starts drops nothing, and a partial record at the end is not copied.
    if (at == offset) continue;
    if (!to.Write(to.Context, &record, CatalogRecordSize)) return false;
    *catalogEmpty = false;
  }
  return true;
}
