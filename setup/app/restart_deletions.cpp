/*
 * Schedules deletions for the next restart and takes them back by editing the list Windows keeps
 * in the registry. Cancelling reads the whole list, copies the pairs to keep into a second buffer
 * and writes that back. Neither direction tells its caller of a failure.
 */
#include <windows.h>
#include "restart_deletions.h"
#include "common/wide.h"

namespace {

const wchar_t* const SessionManager = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const wchar_t* const PendingValue = L"PendingFileRenameOperations";

// True when the pending-rename entry (in the system's "\??\" form) names path.
bool NamesPath(const wchar_t* entry, const wchar_t* path) {
  if (entry[0] == L'\\' && entry[1] == L'?' && entry[2] == L'?' && entry[3] == L'\\') entry += 4;
  return CompareStringOrdinal(entry, -1, path, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

// A null destination means delete. The file goes first because Windows works through the list in
// order and removes a folder only when it is empty.
void DeleteAtRestart(const char* file, const char* folder) {
  (void)MoveFileExW(Wide(file), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  (void)MoveFileExW(Wide(folder), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void CancelDeleteAtRestart(const char* file, const char* folder) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, SessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
    return;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key, PendingValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_MULTI_SZ ||
      size == 0) {
    RegCloseKey(key);
    return;
  }
  Wide wideFile(file), wideFolder(folder);
  HANDLE heap = GetProcessHeap();
  // The two extra zeroed units end the last string even if the stored value lacks its terminators,
  // so lstrlenW stays inside the buffer.
  DWORD units = size / sizeof(wchar_t) + 2;
  auto* list = static_cast<wchar_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, units * sizeof(wchar_t)));
  auto* kept = static_cast<wchar_t*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, units * sizeof(wchar_t)));
  if (list && kept &&
      RegQueryValueExW(key, PendingValue, nullptr, &type, reinterpret_cast<BYTE*>(list), &size) == ERROR_SUCCESS) {
    // The list holds pairs: source, then destination (empty for a deletion).
    const wchar_t* end = list + size / sizeof(wchar_t);
    DWORD keptUnits = 0;
    bool changed = false;
    for (const wchar_t* source = list; source < end && *source;) {
      const wchar_t* destination = source + lstrlenW(source) + 1;
      if (destination >= end) break;
      const wchar_t* next = destination + lstrlenW(destination) + 1;
      // A pair with a destination is a rename and is kept even when its source matches.
      bool ours = !destination[0] && (NamesPath(source, wideFile) || NamesPath(source, wideFolder));
      if (ours) {
        changed = true;
      } else {
        CopyMemory(kept + keptUnits, source, (next - source) * sizeof(wchar_t));
        keptUnits += static_cast<DWORD>(next - source);
      }
      source = next;
    }
    // An unchanged list is not written back. In a shortened one, the unit added to keptUnits is
    // the zero that closes a REG_MULTI_SZ.
    if (changed && keptUnits == 0)
      (void)RegDeleteValueW(key, PendingValue);
    else if (changed)
      (void)RegSetValueExW(key, PendingValue, 0, REG_MULTI_SZ, reinterpret_cast<BYTE*>(kept),
                           (keptUnits + 1) * sizeof(wchar_t));
  }
  if (list) HeapFree(heap, 0, list);
  if (kept) HeapFree(heap, 0, kept);
  RegCloseKey(key);
}
