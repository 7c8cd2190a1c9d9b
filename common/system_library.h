// Loading a DLL of the system folder by its full path, so that a DLL of the same name
// planted beside the program (in a downloads folder, say) is never loaded instead.
// Header-only, so that every Windows library can use it without a link dependency.
#pragma once
#include <windows.h>

// name (such as "oleacc.dll") from the system folder; nullptr when it cannot be loaded.
// The name is plain ASCII.
inline HMODULE LoadSystemLibrary(const char* name) {
  wchar_t path[MAX_PATH];
  UINT length = GetSystemDirectoryW(path, MAX_PATH);
  UINT nameLength = 0;
  while (name[nameLength]) ++nameLength;
  if (length == 0 || length + 1 + nameLength >= MAX_PATH) return nullptr;
  path[length++] = L'\\';
  while (*name) path[length++] = static_cast<wchar_t>(*name++);
  path[length] = 0;
  // The DLL's own imports are then looked for in the system folder first, too.
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The function name of module as a pointer of type Function; nullptr when it is missing.
template <typename Function>
Function LibraryFunction(HMODULE module, const char* name) {
  FARPROC found = module ? GetProcAddress(module, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}
