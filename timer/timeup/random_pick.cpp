// The random pick of a sound file from a folder, and the random numbers it draws.
#include "alarm.h"
#include "settings.h"
#include "wide.h"

#include <ntsecapi.h>
#include <cstring>
#include <memory>

namespace {

// The names' table lives on the process heap, which the program already uses, rather
// than the C runtime's.
struct HeapDeleter {
  void operator()(char* p) const { HeapFree(GetProcessHeap(), 0, p); }
};

// Lists the names matching search into the table, at most PickListLimit of them, passing
// over any name that would not fit a path beside folderLength characters of folder.
uint32_t ListNames(const char* search, size_t folderLength, char* table) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(Wide(search), &found);
  if (find == INVALID_HANDLE_VALUE) return 0;
  uint32_t count = 0;
  do {
    // A name cut to the entry's width cannot fit a path either and is passed over.
    size_t nameLength = Narrow(found.cFileName, table + size_t(count) * PathWidth, PathWidth);
    if (FitsPickedPath(folderLength, nameLength)) ++count;
  } while (count < PickListLimit && FindNextFileW(find, &found));
  FindClose(find);
  return count;
}

// A file that another program holds open is no choice: it must open for exclusive reading.
bool OpensForReading(const char* path) {
  HANDLE file = CreateFileW(Wide(path), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

bool FitsPickedPath(size_t folderLength, size_t nameLength) {
  return folderLength + 1 + nameLength <= PathWidth - 1;
}

uint32_t PickRandomFile(char* folder, const char* pattern) {
  const size_t folderLength = std::strlen(folder);
  char search[PathWidth + 16];
  std::memcpy(search, folder, folderLength);
  std::strncpy(search + folderLength, pattern, sizeof search - folderLength - 1);
  search[sizeof search - 1] = 0;

  std::unique_ptr<char, HeapDeleter> table(
      static_cast<char*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size_t(PickListLimit) * PathWidth)));
  if (!table) return 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint32_t count = ListNames(search, folderLength, table.get());
    if (count == 0) return 0;
    const char* name = table.get() + size_t(RandomFromOneTo(count) - 1) * PathWidth;
    char candidate[PathWidth];
    std::memcpy(candidate, folder, folderLength);
    candidate[folderLength] = '\\';
    std::strcpy(candidate + folderLength + 1, name);
    if (OpensForReading(candidate)) {
      std::strcpy(folder, candidate);
      return count;
    }
  }
  return 0;
}

int PickRandomSoundFile(char* buffer) {
  static const char* const types[4] = {"\\*.mid", "\\*.mp3", "\\*.wma", "\\*.wav"};
  bool tried[4] = {false, false, false, false};
  char work[PathWidth];
  for (;;) {
    std::memcpy(work, buffer, PathWidth);
    work[PathWidth - 1] = 0;
    uint32_t r = RandomFromOneTo(4);
    // Draws of 1 to 3 name a type only while it is untried; everything else is ".wav".
    int type = (r <= 3 && !tried[r - 1]) ? int(r - 1) : 3;
    tried[type] = true;
    if (PickRandomFile(work, types[type]) != 0) {
      std::memcpy(buffer, work, PathWidth);
      return 1;
    }
    if (tried[0] && tried[1] && tried[2] && tried[3]) return 0;
  }
}

uint32_t FallbackRandomFromOneTo(uint32_t n) {
  uint32_t state = gSettings.RandomState;
  uint32_t s;
  if (state != 0) {
    s = ((state * state) & 0xFFFF) >> 1;
    s += GetTickCount() & 0xFF;
  } else {
    uint32_t t = GetTickCount();
    s = (t * t) & 0xFFFF;
  }
  gSettings.RandomState = s;
  uint32_t v = (s * n) >> 12;
  while (v > n) v -= n;
  // A small product gives 0, which stands for n: the draw stays within 1 to n.
  return v == 0 ? n : v;
}

uint32_t RandomFromOneTo(uint32_t n) {
  if (n <= 1) return 1;
  // The system's generator (RtlGenRandom, in ADVAPI32 since Windows XP) draws without
  // loading a cryptographic provider or making a key container.
  uint32_t drawn = 0;
  if (!RtlGenRandom(&drawn, sizeof drawn)) return FallbackRandomFromOneTo(n);
  uint32_t value = drawn % n + 1;
  gSettings.RandomState = value;
  return value;
}
