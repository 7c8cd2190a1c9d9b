// The test build of Setup (SetupTestSeam.exe, compiled with QUIB_SETUP_TEST_SEAM) lets
// the end-to-end tests take away the administrator rights that every Wine process has,
// through the environment variable QUIB_SETUP_NO_ADMIN=1, and shorten the pause between
// deletion attempts (QUIB_SETUP_RETRY_PAUSE, milliseconds) so that a locked file does not
// hold a test for 40 seconds. The shipped Setup.exe is compiled without the define and
// has no such switches.
#pragma once

#ifdef QUIB_SETUP_TEST_SEAM
#include <windows.h>
#include "setup_state.h"
inline void ApplyTestSeam() {
  char value[8];
  DWORD length = GetEnvironmentVariableA("QUIB_SETUP_NO_ADMIN", value, sizeof value);
  if (length == 1 && value[0] == '1') State.HasAdminRights = 0;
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
inline unsigned long RetryPauseMilliseconds() {
  return 2000;
}
#endif
