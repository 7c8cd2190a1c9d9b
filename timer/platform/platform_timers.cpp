// The timers of a data folder on Win32: a timer holds its number through a named mutex of
// the session, named after the data folder and the number. The mutex goes with the last
// handle, so a timer that ends, however it ends, lets its number go.
#include <windows.h>

#include "crc32.h"
#include "folders.h"
#include "platform.h"
#include "settings.h"

namespace {

constexpr uint32_t NameCapacity = 48;

// "Local\Quib-<the data folder's check>-<number>": the check of the folder with its
// letters in capitals, so that one folder however spelt in case gives one name.
void TimerMutexName(uint32_t number, wchar_t* name) {
  char folder[PathWidth];
  uint32_t length = 0;
  for (; gFolders.Data[length] != 0; ++length) {
    char c = gFolders.Data[length];
    folder[length] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  wsprintfW(name, L"Local\\Quib-%08X-%u", Crc32(0, folder, length), number);
}

}  // namespace

bool PlatformClaimTimer(uint32_t number) {
  wchar_t name[NameCapacity];
  TimerMutexName(number, name);
  HANDLE held = CreateMutexW(nullptr, FALSE, name);
  if (!held) return false;  // another user's, or a name taken by something else
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(held);
    return false;
  }
  return true;  // held until the process ends
}

bool PlatformTimerRunning(uint32_t number) {
  wchar_t name[NameCapacity];
  TimerMutexName(number, name);
  HANDLE held = OpenMutexW(SYNCHRONIZE, FALSE, name);
  if (held) CloseHandle(held);
  return held != nullptr || GetLastError() == ERROR_ACCESS_DENIED;
}
