#include <windows.h>
#include "restart_deletions.h"
#include "bounded_text.h"
#include "folders.h"
#include "common/text.h"

namespace {

const char* const SessionManager = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
const char* const PendingValue = "PendingFileRenameOperations";

// True when the pending-rename entry (in the system's "\??\" form) names path.
bool NamesPath(const char* entry, const char* path) {
  if (entry[0] == '\\' && entry[1] == '?' && entry[2] == '?' && entry[3] == '\\') entry += 4;
  return lstrcmpiA(entry, path) == 0;
}

}  // namespace

void DeleteAtRestart(bool ntFamily, const char* file, const char* folder) {
  if (ntFamily) {
    (void)MoveFileExA(file, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    (void)MoveFileExA(folder, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return;
  }
  char wininit[PathSize];
  char windows[MAX_PATH];
  UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH || !JoinPath(wininit, windows, "\\WININIT.INI")) return;
  (void)WritePrivateProfileStringA("Rename", "NUL", file, wininit);
  (void)WritePrivateProfileStringA("Rename", "NUL", folder, wininit);
}

void CancelDeleteAtRestart(const char* file, const char* folder) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, SessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return;
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key, PendingValue, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_MULTI_SZ || size == 0) {
    RegCloseKey(key);
    return;
  }
  HANDLE heap = GetProcessHeap();
  auto* list = static_cast<char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size + 2));
  auto* kept = static_cast<char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, size + 2));
  if (list && kept && RegQueryValueExA(key, PendingValue, nullptr, &type,
                                       reinterpret_cast<BYTE*>(list), &size) == ERROR_SUCCESS) {
    // The list holds pairs: source, then destination (empty for a deletion).
    DWORD keptSize = 0;
    bool changed = false;
    for (const char* source = list; source < list + size && *source;) {
      const char* destination = source + TextLength(source) + 1;
      if (destination >= list + size) break;
      const char* next = destination + TextLength(destination) + 1;
      bool ours = !destination[0] && (NamesPath(source, file) || NamesPath(source, folder));
      if (ours) {
        changed = true;
      } else {
        CopyMemory(kept + keptSize, source, next - source);
        keptSize += static_cast<DWORD>(next - source);
      }
      source = next;
    }
    if (changed && keptSize == 0)
      (void)RegDeleteValueA(key, PendingValue);
    else if (changed)
      (void)RegSetValueExA(key, PendingValue, 0, REG_MULTI_SZ, reinterpret_cast<BYTE*>(kept),
                           keptSize + 1);
  }
  if (list) HeapFree(heap, 0, list);
  if (kept) HeapFree(heap, 0, kept);
  RegCloseKey(key);
}
