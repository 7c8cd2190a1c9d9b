// The local wall clock within the current minute.
#include <windows.h>

#include "platform.h"

void PlatformLocalTime(uint32_t* second, uint32_t* millisecond) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  *second = now.wSecond;
  *millisecond = now.wMilliseconds;
}
