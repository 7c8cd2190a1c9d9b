// The stack canary of the code built with -fstack-protector-strong, in place of libssp's:
// a function with an array or an address-taken local on its stack copies the guard below
// its return address and compares it before it returns; a difference means its stack was
// overwritten, and the process ends at once with STATUS_STACK_BUFFER_OVERRUN, running
// nothing more of itself. The guard is made before anything else runs, from the system's
// random numbers (RtlGenRandom, in ADVAPI32 since Windows XP), or where those fail from the
// clocks, the process and thread ids and the stack's address, as Windows compilers make
// their security cookie. The two functions that change or distrust the guard are not
// protected themselves.
#include <windows.h>
#include <ntsecapi.h>
#include <cstdint>

namespace {

// Windows' exception code for a failed stack cookie check.
constexpr UINT StackBufferOverrun = 0xC0000409;

}  // namespace

extern "C" {

// Its value until the constructor below makes it: not zero, the value that an overrun
// of zeros would leave unseen.
uintptr_t __stack_chk_guard = static_cast<uintptr_t>(0x2B992DDFA232ull);

[[noreturn]] __attribute__((no_stack_protector)) void __stack_chk_fail() {
  TerminateProcess(GetCurrentProcess(), StackBufferOverrun);
  __builtin_trap();
}

}  // extern "C"

namespace {

// What the guard is made of when the system has no random numbers to give.
uintptr_t GuardFromClocks() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  uint64_t mixed = (static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime) ^
                   static_cast<uint64_t>(counter.QuadPart) ^ (static_cast<uint64_t>(GetCurrentProcessId()) << 32) ^
                   GetCurrentThreadId() ^ (static_cast<uint64_t>(GetTickCount()) << 16) ^
                   reinterpret_cast<uintptr_t>(&counter);
  return static_cast<uintptr_t>(mixed ^ (mixed >> 32));
}

// Runs before every other constructor, and before the programs' main functions.
__attribute__((constructor(101), no_stack_protector)) void MakeStackGuard() {
  uintptr_t guard;
  if (!RtlGenRandom(&guard, sizeof guard)) guard = GuardFromClocks();
  // A NUL in the lowest byte stops a string copy that runs over the canary at its first byte.
  __stack_chk_guard = guard & ~static_cast<uintptr_t>(0xFF);
}

}  // namespace
