/*
 * Turns a parsed description into a sealed package in memory and reads it back before accepting
 * it. The names are checked first; then the licence, the files and the uninstall blocks are
 * gathered into one PackageInfo, while the file bodies stay in vectors until the package is
 * written. A step that refuses writes its reason into the caller's 600-byte message and returns
 * false, which ends the build. The PackageInfo objects are static, so two builds must not run at
 * once.
 */
#include "setup/builder/package_builder.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "setup/format/names.h"
#include "setup/format/package_integrity.h"
#include "setup/builder/package_writer.h"

namespace {

constexpr uint32_t FileReadFailed = 0, FileRead = 1, FileTooLarge = 2;

// Reads the whole file at path, but no more than limit bytes.
uint32_t ReadWholeFile(const char* path, uint32_t limit, std::vector<uint8_t>* bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return FileReadFailed;
  // Room for one byte more than limit tells a file of exactly limit bytes from a longer one: with
  // a limit of 1000, a count of 1001 means too large. The sum is taken in 64 bits so that it
  // cannot wrap to zero.
  bytes->resize(uint64_t(limit) + 1);
  size_t count = std::fread(bytes->data(), 1, bytes->size(), file);
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return FileReadFailed;
  bytes->resize(count);
  return count > limit ? FileTooLarge : FileRead;
}

// Returns false in every case, so that a caller can set the message and fail in one statement.
bool Refuse(char* message, const char* text) {
  std::snprintf(message, 600, "%s", text);
  return false;
}

const char* PlainNameRule =
    "a plain file name: not empty, none of \\ / : * ? \" < > | or control characters, "
    "not a device name such as CON or NUL, not ending in a dot or a space";

bool CheckNames(const PackageDescription& d, char* message) {
  if (!IsPlainName(d.ProgramName)) {
    std::snprintf(message, 600, "the program name \"%.100s\" is not %s", d.ProgramName, PlainNameRule);
    return false;
  }
  if (!IsProgramName(d.ProgramName))
    return Refuse(message, "the program name is the name of Setup's catalog folder, \"Plovane\" (in any case)");
  const char* v = d.Version;
  // The length is tested first, and && then keeps the later tests from reading beyond a shorter
  // text. "1.220" passes; "1.22" fails on length and "12.20" on the point.
  bool digits = std::strlen(v) == 5 && v[1] == '.';
  for (int i : {0, 2, 3, 4}) digits = digits && v[i] >= '0' && v[i] <= '9';
  if (!digits) return Refuse(message, "the version is not a digit, a point and three digits (such as 1.220)");
  if (!IsPackageKey(d.Key))
    return Refuse(message, "the key is not exactly four letters, digits, \"-\" or \"_\"");
  if (!IsLogName(d.LogName)) {
    std::snprintf(message, 600, "the log name \"%.100s\" is not %s, of at most 8 characters, other than \"Plovane\"",
                  d.LogName, PlainNameRule);
    return false;
  }
  return true;
}

// The licence with every lone LF made a CR LF pair, as the licence box needs.
bool LoadLicence(const char* path, char* licence, char* message) {
  std::vector<uint8_t> bytes;
  uint32_t read = ReadWholeFile(path, 1u << 20, &bytes);
  if (read != FileRead) {
    std::snprintf(message, 600, "cannot read the licence file \"%.500s\"", path);
    return false;
  }
  uint32_t length = 0;
  for (size_t i = 0; i < bytes.size(); i++) {
    // The licence is kept as zero-terminated text, so a zero byte inside it would hide whatever
    // follows.
    if (bytes[i] == 0) return Refuse(message, "the licence text holds a zero byte");
    // An LF that already follows a CR is left alone: the 5 bytes of "a", LF, "b", CR, LF become 6,
    // with one CR added after "a".
    bool addReturn = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
    // Tested before anything is stored, so a CR and its LF go in together or not at all, and the
    // closing zero lands at index MaxLicenceLength at the furthest.
    if (length + (addReturn ? 2 : 1) > MaxLicenceLength)
      return Refuse(message, "the licence text is longer than 4095 bytes (line breaks count as CR LF)");
    if (addReturn) licence[length++] = '\r';
    licence[length++] = static_cast<char>(bytes[i]);
  }
  licence[length] = 0;
  return true;
}

bool LoadFiles(const PackageDescription& d, PackageInfo* info, std::vector<std::vector<uint8_t>>* bodies,
               char* message) {
  bodies->resize(d.FileCount);
  for (uint32_t i = 0; i < d.FileCount; i++) {
    const char* path = d.FilePaths[i];
    const char* name = path;
    // Keeps what follows the last slash of either kind: "bin\tools/Quib.exe" gives "Quib.exe". A
    // path ending in a slash leaves an empty name.
    for (const char* p = path; *p != 0; p++)
      if (*p == '/' || *p == '\\') name = p + 1;
    if (std::strlen(name) > FileNameFieldSize || !IsPlainName(name)) {
      std::snprintf(message, 600, "the file name \"%.100s\" is not %s, of at most 20 characters", name, PlainNameRule);
      return false;
    }
    // Folders are dropped from the stored name, so "a/Quib.exe" and "b/quib.exe" clash here
    // although their paths differ.
    for (uint32_t j = 0; j < i; j++) {
      if (SameNameIgnoringCase(info->FileNames[j], name)) {
        std::snprintf(message, 600, "two files are named \"%.100s\"", name);
        return false;
      }
    }
    std::snprintf(info->FileNames[i], 600, "%s", name);
    uint32_t read = ReadWholeFile(path, MaxBodySize, &(*bodies)[i]);
    if (read != FileRead) {
      std::snprintf(message, 600, read == FileTooLarge ? "the file \"%.500s\" is larger than 512000 bytes"
                                                        : "cannot read the file \"%.500s\"", path);
      return false;
    }
  }
  return true;
}

struct RootKeyName {
  const char* Short;
  const char* Long;
  uint32_t Value;
};

// The values are those of Windows' predefined root keys in 32 bits; uninstall widens them with
// their sign to get the handle back.
const RootKeyName RootKeys[] = {
    {"HKCR", "HKEY_CLASSES_ROOT", 0x80000000u},  {"HKCU", "HKEY_CURRENT_USER", 0x80000001u},
    {"HKLM", "HKEY_LOCAL_MACHINE", 0x80000002u}, {"HKU", "HKEY_USERS", 0x80000003u},
    {"HKCC", "HKEY_CURRENT_CONFIG", 0x80000005u},
};

// Parsed values have at most 599 characters, so the length fits in 16 bits and the text is not
// cut.
void SetBlockText(const char* text, uint16_t* length, char* field) {
  *length = static_cast<uint16_t>(std::strlen(text));
  std::snprintf(field, 600, "%s", text);
}

bool FillUninstallBlocks(const PackageDescription& d, PackageInfo* info, char* message) {
  // Uninstall starts a program when FileLength is not zero, so parameters alone would have no
  // effect.
  if (d.Run[0] == 0 && d.RunParameters[0] != 0) return Refuse(message, "runparams is given without run");
  if (d.Run[0] != 0) {
    SetBlockText(d.Run, &info->RunAtUninstall.FileLength, info->RunAtUninstall.File);
    SetBlockText(d.RunParameters, &info->RunAtUninstall.ParametersLength, info->RunAtUninstall.Parameters);
  }
  const uint32_t registryFields = (1u << FieldRegistryRoot) | (1u << FieldRegistryKey) | (1u << FieldRegistryValue);
  // The three fields go together or not at all. The bits are tested rather than the texts because
  // an empty regvalue is allowed: it names the key's default value.
  uint32_t given = d.GivenFields & registryFields;
  if (given == 0) return true;
  if (given != registryFields || d.RegistryKey[0] == 0)
    return Refuse(message, "a registry value to remove needs regroot, a non-empty regkey and regvalue");
  RegistryCleanupBlock* block = &info->RegistryCleanup;
  for (const RootKeyName& root : RootKeys)
    if (std::strcmp(d.RegistryRoot, root.Short) == 0 || std::strcmp(d.RegistryRoot, root.Long) == 0)
      block->RootKey = root.Value;
  // RootKey was zeroed by BuildPackage and no entry of the table is 0, so 0 here means that
  // neither a short nor a long name matched. The comparison minds case: "hkcu" is refused.
  if (block->RootKey == 0) return Refuse(message, "regroot is not HKCR, HKCU, HKLM, HKU or HKCC");
  block->Present = 1;
  SetBlockText(d.RegistryKey, &block->KeyPathLength, block->KeyPath);
  SetBlockText(d.RegistryValue, &block->ValueNameLength, block->ValueName);
  return true;
}

}  // namespace

bool BuildPackage(const PackageDescription& d, MemoryFile* out, char* message) {
  static PackageInfo info;  // too large for a small stack
  // A static object keeps the last build's contents. Clearing it also gives optional fields their
  // empty value and pads a short log name with zeros.
  std::memset(&info, 0, sizeof(info));
  if (!CheckNames(d, message)) return false;
  std::snprintf(info.ProgramName, 600, "%s", d.ProgramName);
  std::snprintf(info.Purpose, 600, "%s", d.Purpose);
  info.VersionDigits[0] = d.Version[0];
  // Skips the point, so "1.220" is stored as the four digits 1220.
  std::memcpy(info.VersionDigits + 1, d.Version + 2, 3);
  std::memcpy(info.Header.Key, d.Key, 4);
  std::memcpy(info.Header.LogName, d.LogName, std::strlen(d.LogName));  // at most 8, checked
  info.Header.Flags = d.Flags;
  info.Header.FileCount = d.FileCount;
  if (d.LicencePath[0] != 0 && !LoadLicence(d.LicencePath, info.LicenceText, message)) return false;
  std::vector<std::vector<uint8_t>> bodies;
  if (!LoadFiles(d, &info, &bodies, message) || !FillUninstallBlocks(d, &info, message)) return false;
  uint64_t total = 0;
  PackageBody records[MaxPackageFiles] = {};
  for (uint32_t i = 0; i < d.FileCount; i++) {
    // The records point into bodies, which must therefore stay unchanged until WritePackage has
    // returned.
    records[i] = PackageBody{bodies[i].data(), static_cast<uint32_t>(bodies[i].size())};
    total += bodies[i].size();
  }
  // Rounds up to whole KB: 1024 bytes give 1 and 1025 give 2. The bit is tested rather than the
  // number, so that a given sizekb=0 stays 0.
  info.Header.SizeKb = (d.GivenFields & (1u << FieldSizeKb)) != 0 ? d.SizeKb
                                                                  : static_cast<uint32_t>((total + 1023) / 1024);
  *out = MemoryFile{};
  if (!WritePackage(MemoryFileAccess(out), info, records) || !SealPackage(MemoryFileAccess(out)))
    return Refuse(message, "cannot write the package");
  // What Setup will read must be what was described, and pass Setup's check.
  static PackageInfo check;
  static uint8_t transfer[TransferBufferSize];
  uint32_t result = ReadWholePackage(MemoryFileAccess(out), &check, transfer, nullptr, nullptr);
  // Reading back moved the position in out, so it returns to the start before the check.
  out->Position = 0;
  // A refusal from here on leaves the rejected package in out; the caller may use out only after
  // true.
  if (result != PackageOk) return Refuse(message, PackageResultText(result));
  if (CheckPackageIntegrity(MemoryFileAccess(out)) != PackageIntegrity::Intact)
    return Refuse(message, "the written package fails its own check");
  return true;
}
