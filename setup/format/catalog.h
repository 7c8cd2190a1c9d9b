// The catalog file "Plovane.UNA": the magic "PLVA0087D" (bytes 4 to 7 are the catalog
// version digits), then one 19-byte CatalogRecord per installed package, with no count.
// A file shorter than the magic is an empty catalog that gets its magic at the next
// Normal install. A reader takes only whole records, so a catalog cut inside its last
// record (a write that stopped there) reads as the catalog before that record.
#pragma once
#include <cstdint>
#include "setup/format/file_access.h"
#include "setup/format/package.h"

inline constexpr char CatalogFileName[] = "Plovane.UNA";
inline constexpr char CatalogMagic[] = "PLVA0087D";
constexpr uint32_t CatalogMagicSize = 9;
constexpr uint32_t CatalogRecordSize = 19;
constexpr uint32_t CatalogVersion = 87;

struct CatalogRecord {
  char Key[5];            // 4 characters and a zero
  char LogName[9];        // up to 8 characters and a zero
  char VersionDigits[5];  // 4 digits and a zero
};
static_assert(sizeof(CatalogRecord) == 19);

// The record of an install of package: its key, the first 9 bytes of its log-name
// field and its version digits.
void PrepareCatalogRecord(const PackageInfo& package, CatalogRecord* record);

// The message for a CatalogRecordDamaged result at uninstall.
inline constexpr char CatalogRecordDamagedText[] =
    "UnInstall Error; the catalog record of this program is damaged.";

// The catalog's version as read from bytes 4 to 7.
constexpr uint32_t CatalogVersionRead = 0;
constexpr uint32_t CatalogVersionMissing = 1;    // file shorter than 9 bytes: an empty catalog
constexpr uint32_t CatalogVersionNotDigits = 2;  // the version bytes are not four digits
uint32_t ReadCatalogVersion(const FileAccess& file, uint32_t* version);

// What install does about the version: sets *newerCatalog when the catalog was written
// by a newer version (its magic and Setup copy are then kept); returns true when the
// user must be asked whether to go on ("This version may not work well ..."). Version
// bytes that are not digits count as an unknown, newer version.
bool CheckCatalogVersionForInstall(const FileAccess& file, bool* newerCatalog);

// What uninstall does about the version: true when "UnInstall Version Error" must be
// asked (the version is not exactly 87). An empty catalog asks nothing.
bool CheckCatalogVersionForUninstall(const FileAccess& file);

// Searches the complete records from offset 9 for key (compared as zero-terminated text,
// case-sensitive). *offset is the record's offset when found; otherwise the offset just
// after the last complete record, where a new record goes (a partial record at the end
// is overwritten by it).
constexpr uint32_t CatalogRecordMissing = 0;
constexpr uint32_t CatalogRecordFound = 1;
constexpr uint32_t CatalogRecordDamaged = 2;  // found, but its log name is not a log name
uint32_t FindCatalogRecord(const FileAccess& file, const char* key, CatalogRecord* record,
                           uint32_t* offset);

// Searches the whole records for the one whose log name is logName (case ignored, as file
// names are); *offset is its offset when found.
bool FindCatalogRecordOfLog(const FileAccess& file, const char* logName, CatalogRecord* record,
                            uint32_t* offset);
// Searches the complete records from offset 9 for one whose log name is logName (as
// Windows compares file names) but whose key is not key: the package of that record
// keeps its uninstall log under the same name, which an install of key would replace.
// True with *record when there is one.
bool FindOtherOwnerOfLogName(const FileAccess& file, const char* key, const char* logName,
                             CatalogRecord* record);

// The decimal value of a record's version digits (digits up to the first other byte).
uint32_t CatalogRecordVersion(const CatalogRecord& record);

// Writes the magic at offset 0 unless newerCatalog, then record at offset. In that order
// the catalog is whole at every moment: a write that stops after the magic leaves the
// catalog as it was (with a readable version), and one that stops inside an appended
// record leaves a part record that readers pass over. False when any write failed.
bool WriteCatalogRecord(const FileAccess& file, uint32_t offset, const CatalogRecord& record,
                        bool newerCatalog);

// Writes to the new file to the catalog from without the record at offset: the magic, the
// whole records before it and the whole records after it, in their order. The new file
// then replaces the catalog in one move, so that no reader ever sees records half moved.
// *catalogEmpty tells whether any record is left. False when a read or write failed.
bool CopyCatalogWithoutRecord(const FileAccess& from, const FileAccess& to, uint32_t offset,
                              bool* catalogEmpty);
