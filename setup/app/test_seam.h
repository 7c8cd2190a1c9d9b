// The test build of Setup (SetupTestSeam.exe, compiled with QUIB_SETUP_TEST_SEAM) lets
// the end-to-end tests take away the administrator rights that every Wine process has,
// through the environment variable QUIB_SETUP_NO_ADMIN=1, refuse the catalog as if
// without the rights to write it (QUIB_SETUP_DENY_CATALOG=1), and shorten the pause between
// deletion attempts (QUIB_SETUP_RETRY_PAUSE, milliseconds) so that a locked file does not
// hold a test for 40 seconds. The shipped Setup.exe is compiled without the define and
// has no such switches.
#pragma once

#ifdef QUIB_SETUP_TEST_SEAM
#include <windows.h>
#include "setup_state.h"
// Takes the seam's settings and removes them from the environment, so that a copy of
// Setup that this one starts (with "runas") runs as an administrator's would.
inline bool TakeTestSetting(const char* name) {
  char value[8];
  DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  SetEnvironmentVariableA(name, nullptr);
  return length == 1 && value[0] == '1';
}
inline bool DenyCatalogForTest = false;
inline void ApplyTestSeam() {
  if (TakeTestSetting("QUIB_SETUP_NO_ADMIN")) State.HasAdminRights = 0;
  DenyCatalogForTest = TakeTestSetting("QUIB_SETUP_DENY_CATALOG");
}
inline bool CatalogDeniedForTest() {
  if (DenyCatalogForTest) SetLastError(ERROR_ACCESS_DENIED);
  return DenyCatalogForTest;
}
inline DWORD RetryPauseMilliseconds() {
  char value[16];
  DWORD length = GetEnvironmentVariableA("QUIB_SETUP_RETRY_PAUSE", value, sizeof value);
  DWORD pause = 0;
  if (length == 0 || length >= sizeof value) return 2000;
  for (DWORD i = 0; i < length && value[i] >= '0' && value[i] <= '9'; ++i)
    pause = pause * 10 + (value[i] - '0');
  return pause;
}
#else
inline void ApplyTestSeam() {}
inline bool CatalogDeniedForTest() {
  return false;
}
inline unsigned long RetryPauseMilliseconds() {
  return 2000;
}
#endif
