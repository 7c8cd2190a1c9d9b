// Reading the real Quib.exe's display from another process, as a screen reader does:
// through Microsoft Active Accessibility (oleacc).
#pragma once
#include <windows.h>

#include <string>

// What AccessibleObjectFromWindow gives for a window's client area.
struct AccessibleReading {
  bool found = false;
  std::string name;
  std::string value;
  long role = 0;
};
AccessibleReading ReadAccessible(HWND window);
// The whole seconds of a value such as "4 Minutes 55 Seconds"; -1 when it holds none.
long SpokenSeconds(const std::string& value);
// Whether the process has loaded the DLL of that name.
bool ProcessHasModule(DWORD processId, const char* name);
