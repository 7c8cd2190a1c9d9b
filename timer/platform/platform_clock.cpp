// The wall clock: the local time within the current minute, UTC now, and the local time
// of day of a UTC moment.
#include <windows.h>

#include "platform.h"
#include "wide_division.h"

namespace {

// FILETIME counts 100-nanosecond steps from 1601; the seam counts milliseconds from 1970.
constexpr int64_t StepsPerMs = 10000;
constexpr int64_t MsFrom1601To1970 = 11644473600000;

}  // namespace

void PlatformLocalTime(uint32_t* second, uint32_t* millisecond) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  *second = now.wSecond;
  *millisecond = now.wMilliseconds;
}

int64_t PlatformUtcNow() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  uint64_t steps = (uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
  return static_cast<int64_t>(DivideWide(steps, static_cast<uint32_t>(StepsPerMs)).quotient) - MsFrom1601To1970;
}

// A moment the system cannot convert (before 1601, beyond the year 30827) gives 0:00.
void PlatformLocalClockAt(int64_t utcMs, uint32_t* hour, uint32_t* minute) {
  *hour = 0;
  *minute = 0;
  if (utcMs < -MsFrom1601To1970 || utcMs > (INT64_MAX / StepsPerMs) - MsFrom1601To1970) return;
  uint64_t steps = static_cast<uint64_t>(utcMs + MsFrom1601To1970) * StepsPerMs;
  FILETIME moment{static_cast<DWORD>(steps), static_cast<DWORD>(steps >> 32)};
  SYSTEMTIME universal;
  SYSTEMTIME local;
  if (!FileTimeToSystemTime(&moment, &universal) || !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
    return;
  *hour = local.wHour;
  *minute = local.wMinute;
}
