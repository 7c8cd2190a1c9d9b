// The spin lock that hands the shared texts over between threads.
#include "shared.h"

#include "platform.h"

namespace {
std::atomic_flag SharedTextLock = ATOMIC_FLAG_INIT;

void CopyBounded(char* destination, const char* source, uint32_t size) {
  uint32_t i = 0;
  // With size 64 the loop ends at i = 63 at the latest, which leaves the last byte for the NUL.
  for (; i + 1 < size && source[i] != 0; ++i) destination[i] = source[i];
  destination[i] = 0;
}
}  // namespace

// Not recursive: a thread that holds the lock and calls this, ReadSharedText or WriteSharedText
// waits forever for itself.
void LockSharedText() {
  while (SharedTextLock.test_and_set(std::memory_order_acquire)) PlatformYield();
}

// Release pairs with the acquire in LockSharedText, so the next holder sees the whole text just
// written.
void UnlockSharedText() { SharedTextLock.clear(std::memory_order_release); }

void ReadSharedText(char* destination, const char* source, uint32_t size) {
  LockSharedText();
  CopyBounded(destination, source, size);
  UnlockSharedText();
}

void WriteSharedText(char* destination, const char* source, uint32_t size) {
  LockSharedText();
  CopyBounded(destination, source, size);
  UnlockSharedText();
}
