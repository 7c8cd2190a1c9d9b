// The test build of Setup (SetupTestSeam.exe, compiled with QUIB_SETUP_TEST_SEAM) lets
// the end-to-end tests, through environment variables:
// - take away the administrator rights that every Wine process has (QUIB_SETUP_NO_ADMIN=1);
// - refuse the catalog as if without the rights to write it (QUIB_SETUP_DENY_CATALOG=1);
// - shorten the pause between deletion attempts (QUIB_SETUP_RETRY_PAUSE, milliseconds) so
//   that a locked file does not hold a test for 40 seconds;
// - stop Setup dead at its Nth step on the disk (QUIB_SETUP_KILL_AT=N: TerminateProcess on
//   itself, exit code KilledForTest, as a kill from outside would end it), and list the
//   steps it passes in a file (QUIB_SETUP_STEP_LOG=path, one line "N bytes step detail"
//   each, bytes being how much its files have grown by so far);
// - fill the disk: QUIB_SETUP_DISK_LIMIT_FILE names a file that holds how many bytes the
//   files Setup writes may grow by in all; a write beyond that writes what fits and fails
//   with ERROR_DISK_FULL, as on a full disk. The file is read at each write, so a test can
//   make room while Setup waits in a question.
// The shipped Setup.exe is compiled without the define and has no such switches: each of
// these is then an empty inline function.
#pragma once
#include <cstdint>

constexpr uint32_t KilledForTest = 77;

#ifdef QUIB_SETUP_TEST_SEAM
#include <windows.h>
#include <cstring>
#include <initializer_list>
#include "bounded_text.h"
// Takes the seam's settings and removes them from the environment, so that a copy of
// Setup that this one starts (with "runas") runs as an administrator's would.
inline bool TakeTestSetting(const wchar_t* name) {
  wchar_t value[8];
  DWORD length = GetEnvironmentVariableW(name, value, 8);
  SetEnvironmentVariableW(name, nullptr);
  return length == 1 && value[0] == L'1';
}
inline uint32_t TestNumber(const char* text, uint32_t otherwise) {
  if (!text[0]) return otherwise;
  uint32_t number = 0;
  for (const char* p = text; *p >= '0' && *p <= '9'; ++p) number = number * 10 + static_cast<uint32_t>(*p - '0');
  return number;
}
inline uint32_t TestSettingNumber(const wchar_t* name, uint32_t otherwise) {
  wchar_t value[16];
  DWORD length = GetEnvironmentVariableW(name, value, 16);
  if (length == 0 || length >= 16) return otherwise;
  char digits[16];
  for (DWORD i = 0; i <= length; ++i) digits[i] = static_cast<char>(value[i]);
  return TestNumber(digits, otherwise);
}
struct TestSeamState {
  bool NoAdminRights;
  bool DenyCatalog;
  uint32_t KillAt;      // 0: never
  uint32_t StepsPassed;
  wchar_t StepLog[MAX_PATH];
  wchar_t DiskLimitFile[MAX_PATH];
  uint64_t DiskBytesAdded;
};
inline TestSeamState gTestSeam;
inline void ApplyTestSeam() {
  gTestSeam.NoAdminRights = TakeTestSetting(L"QUIB_SETUP_NO_ADMIN");
  gTestSeam.DenyCatalog = TakeTestSetting(L"QUIB_SETUP_DENY_CATALOG");
  gTestSeam.KillAt = TestSettingNumber(L"QUIB_SETUP_KILL_AT", 0);
  if (!GetEnvironmentVariableW(L"QUIB_SETUP_STEP_LOG", gTestSeam.StepLog, MAX_PATH)) gTestSeam.StepLog[0] = 0;
  if (!GetEnvironmentVariableW(L"QUIB_SETUP_DISK_LIMIT_FILE", gTestSeam.DiskLimitFile, MAX_PATH))
    gTestSeam.DiskLimitFile[0] = 0;
  for (const wchar_t* name : {L"QUIB_SETUP_KILL_AT", L"QUIB_SETUP_STEP_LOG", L"QUIB_SETUP_DISK_LIMIT_FILE"})
    SetEnvironmentVariableW(name, nullptr);
}
// The administrator rights as the test sees them.
inline bool AdminRightsForTest(bool rights) {
  return rights && !gTestSeam.NoAdminRights;
}
inline bool CatalogDeniedForTest() {
  if (gTestSeam.DenyCatalog) SetLastError(ERROR_ACCESS_DENIED);
  return gTestSeam.DenyCatalog;
}
inline DWORD RetryPauseMilliseconds() {
  return TestSettingNumber(L"QUIB_SETUP_RETRY_PAUSE", 2000);
}
inline void PassStep(const char* step, const char* detail = "") {
  uint32_t number = ++gTestSeam.StepsPassed;
  if (gTestSeam.StepLog[0]) {
    HANDLE log = CreateFileW(gTestSeam.StepLog, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    char line[3 * 600];
    line[0] = 0;
    BoundedAppendNumber(line, sizeof line, number);
    BoundedAppend(line, sizeof line, " ");
    BoundedAppendNumber(line, sizeof line, static_cast<uint32_t>(gTestSeam.DiskBytesAdded));
    BoundedAppend(line, sizeof line, " ");
    BoundedAppend(line, sizeof line, step);
    BoundedAppend(line, sizeof line, " ");
    BoundedAppend(line, sizeof line, detail);
    BoundedAppend(line, sizeof line, "\r\n");
    DWORD written;
    if (log != INVALID_HANDLE_VALUE) {
      (void)WriteFile(log, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
      CloseHandle(log);
    }
  }
  if (number == gTestSeam.KillAt) TerminateProcess(GetCurrentProcess(), KilledForTest);
}
// How many of size bytes, written at the file's position, fit on the disk of the test.
// Every write is counted, so that the step log tells how much the files have grown by.
inline uint32_t DiskRoomForTest(HANDLE file, uint32_t size) {
  char text[24] = {};
  if (gTestSeam.DiskLimitFile[0]) {
    HANDLE limitFile = CreateFileW(gTestSeam.DiskLimitFile, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD got = 0;
    if (limitFile != INVALID_HANDLE_VALUE) {
      (void)ReadFile(limitFile, text, sizeof text - 1, &got, nullptr);
      CloseHandle(limitFile);
    }
  }
  uint64_t limit = TestNumber(text, UINT32_MAX);
  LARGE_INTEGER zero = {}, position, end;
  if (!SetFilePointerEx(file, zero, &position, FILE_CURRENT) || !GetFileSizeEx(file, &end)) return size;
  uint64_t inside = end.QuadPart > position.QuadPart ? static_cast<uint64_t>(end.QuadPart - position.QuadPart) : 0;
  uint64_t growth = size > inside ? size - inside : 0;
  uint64_t room = limit > gTestSeam.DiskBytesAdded ? limit - gTestSeam.DiskBytesAdded : 0;
  if (growth > room) growth = room;
  gTestSeam.DiskBytesAdded += growth;
  uint64_t fits = (size < inside ? size : inside) + growth;
  return static_cast<uint32_t>(fits);
}
#else
inline void ApplyTestSeam() {}
inline bool AdminRightsForTest(bool rights) {
  return rights;
}
inline bool CatalogDeniedForTest() {
  return false;
}
inline unsigned long RetryPauseMilliseconds() {
  return 2000;
}
inline void PassStep(const char*, const char* = "") {}
inline uint32_t DiskRoomForTest(void*, uint32_t size) {
  return size;
}
#endif
