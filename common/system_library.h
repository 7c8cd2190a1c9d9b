// Loading a DLL of the system folder by its full path, so that a DLL of the same name
// planted beside the program (in a downloads folder, say) is never loaded instead.
// Header-only, so that every Windows library can use it without a link dependency.
#pragma once
#include <windows.h>

// name (such as "oleacc.dll") from the system folder; nullptr when it cannot be loaded.
inline HMODULE LoadSystemLibrary(const char* name) {
  char path[MAX_PATH];
  UINT length = GetSystemDirectoryA(path, MAX_PATH);
  if (length == 0 || length + 1 + lstrlenA(name) >= MAX_PATH) return nullptr;
  lstrcatA(path, "\\");
  lstrcatA(path, name);
  // The DLL's own imports are then looked for in the system folder first, too.
  return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The function name of module as a pointer of type Function; nullptr when it is missing.
template <typename Function>
Function LibraryFunction(HMODULE module, const char* name) {
  FARPROC found = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}
