// The built-in strings file from the program's resources.
#include <windows.h>

#include "platform.h"
#include "resource.h"

// Without the resource the caller gets nullptr and 0; otherwise the bytes lie in the program's
// loaded image, to be read only and never freed.
void PlatformBuiltInStrings(const uint8_t** bytes, uint32_t* length) {
  *bytes = nullptr;
  *length = 0;
  // The null module means the running .exe itself.
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_BUILTIN_STRINGS), MAKEINTRESOURCEW(RT_BUILTIN_STRINGS));
  if (found == nullptr) return;
  HGLOBAL loaded = LoadResource(nullptr, found);
  if (loaded == nullptr) return;
  *bytes = static_cast<const uint8_t*>(LockResource(loaded));
  *length = *bytes == nullptr ? 0 : SizeofResource(nullptr, found);
}
