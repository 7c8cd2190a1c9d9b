/*
 * Parses the description text into a PackageDescription, stopping at the first line it cannot
 * accept. Each line is cut out, looked up by its field name and stored by one function, and a
 * refusal travels back up to gain its line number. The GivenFields bits set on the way reveal
 * repeated fields and, at the end, missing ones. Only the form is judged here; whether a name,
 * version or key is acceptable is left to BuildPackage.
 */
#include <cstdio>
#include <cstring>

#include "setup/builder/package_builder.h"

namespace {

struct FieldEntry {
  const char* Name;
  uint32_t Field;
};

const FieldEntry Fields[] = {
    {"name", FieldName},         {"purpose", FieldPurpose},
    {"version", FieldVersion},   {"licence", FieldLicence},
    {"key", FieldKey},           {"log", FieldLog},
    {"flags", FieldFlags},       {"sizekb", FieldSizeKb},
    {"file", FieldFile},         {"run", FieldRun},
    {"runparams", FieldRunParameters}, {"regroot", FieldRegistryRoot},
    {"regkey", FieldRegistryKey}, {"regvalue", FieldRegistryValue},
};

bool IsAbsolutePath(const char* path) {
  // A colon in second place is enough, so "C:Quib.txt" also goes without the base folder.
  return path[0] == '/' || path[0] == '\\' || (path[0] != 0 && path[1] == ':');
}

bool ResolvePath(const char* baseFolder, const char* path, char* out) {
  const char* base = IsAbsolutePath(path) ? "" : baseFolder;
  // snprintf returns the length the whole text would have had, so 600 or more means that it was
  // cut.
  return std::snprintf(out, 600, "%s%s", base, path) < 600;
}

bool ParseFlags(const char* value, uint32_t* flags) {
  *flags = 0;
  char word[600];
  while (*value != 0) {
    size_t length = std::strcspn(value, ",");
    std::snprintf(word, sizeof(word), "%.*s", static_cast<int>(length), value);
    if (std::strcmp(word, "norunchoice") == 0) *flags |= FlagNoRunChoice;
    else if (std::strcmp(word, "oftenrunning") == 0) *flags |= FlagOftenRunning;
    else if (word[0] != 0) return false;
    value += length;
    if (*value == ',') value++;
  }
  return true;
}

bool ParseNumber(const char* value, uint32_t* number) {
  if (value[0] == 0) return false;
  uint64_t total = 0;
  for (const char* p = value; *p != 0; p++) {
    if (*p < '0' || *p > '9') return false;
    total = total * 10 + static_cast<uint32_t>(*p - '0');
    // Testing after each digit keeps total small enough that the next multiplication cannot
    // overflow 64 bits. 4294967295 passes and 4294967296 is refused.
    if (total > UINT32_MAX) return false;
  }
  *number = static_cast<uint32_t>(total);
  return true;
}

// Stores one field's value; false with message on a refusal.
bool StoreField(uint32_t field, const char* value, const char* baseFolder,
                PackageDescription* d, char* message) {
  // Stays null for the fields whose case returns by itself. A new field needs a case below, or the
  // copy at the end would write through null.
  char* text = nullptr;
  switch (field) {
    case FieldName: text = d->ProgramName; break;
    case FieldPurpose: text = d->Purpose; break;
    case FieldVersion: text = d->Version; break;
    case FieldKey: text = d->Key; break;
    case FieldLog: text = d->LogName; break;
    case FieldRun: text = d->Run; break;
    case FieldRunParameters: text = d->RunParameters; break;
    case FieldRegistryRoot: text = d->RegistryRoot; break;
    case FieldRegistryKey: text = d->RegistryKey; break;
    case FieldRegistryValue: text = d->RegistryValue; break;
    case FieldLicence:
      if (!ResolvePath(baseFolder, value, d->LicencePath)) {
        std::snprintf(message, 600, "the licence path is longer than 599 characters");
        return false;
      }
      return true;
    case FieldFile:
      if (d->FileCount == MaxPackageFiles) {
        std::snprintf(message, 600, "more than 15 files");
        return false;
      }
      if (!ResolvePath(baseFolder, value, d->FilePaths[d->FileCount])) {
        std::snprintf(message, 600, "the file path is longer than 599 characters");
        return false;
      }
      // Counted only once the path has fitted, so FileCount covers complete entries.
      d->FileCount++;
      return true;
    case FieldFlags:
      if (!ParseFlags(value, &d->Flags)) {
        std::snprintf(message, 600, "flags are \"norunchoice\" and \"oftenrunning\", separated by commas");
        return false;
      }
      return true;
    case FieldSizeKb:
      if (!ParseNumber(value, &d->SizeKb)) {
        std::snprintf(message, 600, "sizekb is not a 32-bit number");
        return false;
      }
      return true;
  }
  std::snprintf(text, 600, "%s", value);
  return true;
}

bool ParseLine(const char* line, const char* baseFolder, PackageDescription* d, char* message) {
  // The first "=" splits the line, so a value may hold more of them. Nothing is trimmed: "key =
  // QUIB" names the unknown field "key ".
  const char* equals = std::strchr(line, '=');
  if (equals == nullptr) {
    std::snprintf(message, 600, "not a field=value line");
    return false;
  }
  const char* value = equals + 1;
  if (std::strlen(value) > 599) {
    std::snprintf(message, 600, "the value is longer than 599 characters");
    return false;
  }
  for (const FieldEntry& entry : Fields) {
    // Comparing lengths first keeps "run" from matching a "runparams" line.
    if (std::strlen(entry.Name) != static_cast<size_t>(equals - line) ||
        std::strncmp(entry.Name, line, std::strlen(entry.Name)) != 0)
      continue;
    uint32_t bit = 1u << entry.Field;
    if (entry.Field != FieldFile && (d->GivenFields & bit) != 0) {
      std::snprintf(message, 600, "\"%s\" is given twice", entry.Name);
      return false;
    }
    // Set for an empty value too, so "regvalue=" counts as given.
    d->GivenFields |= bit;
    return StoreField(entry.Field, value, baseFolder, d, message);
  }
  std::snprintf(message, 600, "unknown field \"%.*s\"", static_cast<int>(equals - line), line);
  return false;
}

}  // namespace

bool ParsePackageDescription(const char* text, const char* baseFolder,
                             PackageDescription* description, char* message) {
  std::memset(description, 0, sizeof(*description));
  char line[1200];
  for (int number = 1; *text != 0; number++) {
    size_t length = std::strcspn(text, "\n");
    // A last line without LF leaves next on the closing zero, which ends the loop.
    const char* next = text + length + (text[length] == '\n' ? 1 : 0);
    if (length > 0 && text[length - 1] == '\r') length--;
    if (length >= sizeof(line)) {
      std::snprintf(message, 600, "line %d: the line is too long", number);
      return false;
    }
    std::memcpy(line, text, length);
    line[length] = 0;
    text = next;
    // The "#" must be the first character; a line of spaces alone is not blank and is refused.
    if (line[0] == 0 || line[0] == '#') continue;
    char why[600];
    if (!ParseLine(line, baseFolder, description, why)) {
      std::snprintf(message, 600, "line %d: %.500s", number, why);
      return false;
    }
  }
  const char* required[] = {"name", "version", "key", "log"};
  const uint32_t requiredFields[] = {FieldName, FieldVersion, FieldKey, FieldLog};
  for (int i = 0; i < 4; i++) {
    // Tests presence, not content: "name=" passes here and is left to BuildPackage's name check.
    if ((description->GivenFields & (1u << requiredFields[i])) == 0) {
      std::snprintf(message, 600, "the description has no \"%s\" line", required[i]);
      return false;
    }
  }
  return true;
}

void FolderOfPath(const char* path, char* folder) {
  size_t end = 0;
  // Ends just after the last separator: "a/b.txt" gives "a/", and a bare file name gives an empty
  // folder.
  for (size_t i = 0; path[i] != 0; i++)
    if (path[i] == '/' || path[i] == '\\') end = i + 1;
  std::memcpy(folder, path, end);
  folder[end] = 0;
}
