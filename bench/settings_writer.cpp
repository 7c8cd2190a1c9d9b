// Writes a settings file ("dQuib.dat") holding the defaults with some fields changed, so
// that a benchmark starts the real timer already set up:
//   bench_settings OUT [Field=Number | AlarmPath=Text]...
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "folders.h"
#include "fakes/memory_files.h"
#include "settings.h"
#include "text.h"

namespace {

// Pairs a field's name with its byte offset in SettingsBlock, so one loop can set whichever field
// the command line names.
struct WordField {
  const char* name;
  size_t offset;
};

// Name and offset come from the same identifier, so they cannot disagree, and a member missing
// from SettingsBlock does not compile.
#define BENCH_WORD(name) {#name, offsetof(SettingsBlock, name)}
const WordField WordFields[] = {
    BENCH_WORD(AlarmAction),     BENCH_WORD(RepeatSound),   BENCH_WORD(FlashDisplay),
    BENCH_WORD(TimeSelector),    BENCH_WORD(CountDirection), BENCH_WORD(CountUntil),
    BENCH_WORD(RememberPosition), BENCH_WORD(ShowTimeUpWindow), BENCH_WORD(Mute),
    BENCH_WORD(Resolution),      BENCH_WORD(UpdateFrequency), BENCH_WORD(PresetOne),
    BENCH_WORD(WaitForButton),   BENCH_WORD(ThenAction),    BENCH_WORD(LastSetTime),
    BENCH_WORD(AutoFrequency),   BENCH_WORD(RememberTimes),
};
#undef BENCH_WORD

bool SetField(const char* assignment) {
  const char* equals = std::strchr(assignment, '=');
  if (!equals) return false;
  size_t length = static_cast<size_t>(equals - assignment);
  const char* value = equals + 1;
  // The length test makes the match exact: strncmp alone would also accept a longer name that
  // begins with AlarmPath.
  if (length == 9 && std::strncmp(assignment, "AlarmPath", 9) == 0) {
    // A text of exactly PathWidth characters is refused too, because strcpy also writes the
    // terminating null.
    if (std::strlen(value) >= PathWidth) return false;
    std::strcpy(gSettings.AlarmPath, value);
    return true;
  }
  for (const WordField& field : WordFields) {
    if (std::strlen(field.name) != length || std::strncmp(field.name, assignment, length) != 0) continue;
    auto* word = reinterpret_cast<SharedWord*>(reinterpret_cast<char*>(&gSettings) + field.offset);
    *word = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_settings OUT [Field=Value]...\n");
    return 2;
  }
  // The defaults read the interface strings, which the core keeps in its data folder.
  AddMemoryFolder("C:\\bench\\");
  CopyText("C:\\bench\\", gFolders.Data);
  CopyText("C:\\bench\\", gFolders.Program);
  ApplyDefaults();
  // Runs after ApplyDefaults so that the arguments override the defaults; of two for the same
  // field the later wins. A refused argument ends the program before OUT is opened.
  for (int i = 2; i < argc; i++) {
    if (!SetField(argv[i])) {
      std::fprintf(stderr, "bench_settings: unknown or bad field %s\n", argv[i]);
      return 2;
    }
  }
  // Static, so bytes that nothing fills are written as zero. The tag takes bytes 0 to 7 and the
  // settings follow from byte 8.
  static uint8_t image[SettingsFileSize];
  std::memcpy(image, "QUIB1210", 8);
  CopySettingsImage(image + 8);
  FILE* out = std::fopen(argv[1], "wb");
  // fclose belongs to the test because buffered bytes may reach the disk, and fail, only there.
  if (!out || std::fwrite(image, 1, sizeof image, out) != sizeof image || std::fclose(out) != 0) {
    std::fprintf(stderr, "bench_settings: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
