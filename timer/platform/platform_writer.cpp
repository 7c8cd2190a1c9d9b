// The writer thread of the data files: the window and the count hand a file's new bytes
// over and go on at once, and this thread writes them safely (a new file, flushed, moved
// over the old one) while they do. Should the program be ended meanwhile, the old file
// is still whole; at its regular end the program waits for the writes.
#include <windows.h>

#include <cstring>

#include "data_file.h"
#include "platform.h"

namespace {

// One file's latest hand-over, waiting for the writer.
struct Pending {
  bool waiting;
  const char* name;
  const char* temporary;
  bool remove;
  uint32_t size;
  uint8_t bytes[LargestDataFile];
};

struct WriterState {
  SRWLOCK lock;
  HANDLE wake;  // set at each hand-over
  HANDLE done;  // set while nothing waits and nothing is being written
  bool started;
  Pending slots[DataFileSlots];
};
WriterState Writer{SRWLOCK_INIT, nullptr, nullptr, false, {}};
Pending Taken;  // the file the writer thread is writing

// Takes the next waiting file into file; false when none waits (done is then set).
bool TakeNext(Pending* file) {
  AcquireSRWLockExclusive(&Writer.lock);
  bool found = false;
  for (Pending& slot : Writer.slots) {
    if (!slot.waiting) continue;
    std::memcpy(file, &slot, sizeof slot);
    slot.waiting = false;
    found = true;
    break;
  }
  if (!found) SetEvent(Writer.done);
  ReleaseSRWLockExclusive(&Writer.lock);
  return found;
}

void Write(const Pending& file) {
  if (!file.remove) {
    (void)ReplaceDataFile(file.name, file.temporary, file.bytes, file.size);
    return;
  }
  char path[DataFilePathCapacity];
  DataFilePath(file.name, path);
  (void)PlatformDeleteFile(path);
}

DWORD WINAPI WriterThread(LPVOID) {
  for (;;) {
    WaitForSingleObject(Writer.wake, INFINITE);
    while (TakeNext(&Taken)) Write(Taken);
  }
}

// Makes the events and the thread at the first hand-over; the caller holds the lock.
// False when they cannot be made: the caller then writes the file itself, at once.
bool StartWriter() {
  if (Writer.started) return true;
  Writer.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  Writer.done = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  HANDLE thread = Writer.wake && Writer.done ? CreateThread(nullptr, 0, WriterThread, nullptr, 0, nullptr) : nullptr;
  if (!thread) return false;
  CloseHandle(thread);
  Writer.started = true;
  return true;
}

}  // namespace

void PlatformWriteDataFileSoon(DataFileSlot slot, const char* name, const char* temporary, const void* bytes,
                               uint32_t size) {
  AcquireSRWLockExclusive(&Writer.lock);
  bool started = StartWriter();
  Pending& file = Writer.slots[slot];
  file.name = name;
  file.temporary = temporary;
  file.remove = bytes == nullptr;
  file.size = bytes ? size : 0;
  if (bytes) std::memcpy(file.bytes, bytes, size);
  file.waiting = started;
  if (started) {
    ResetEvent(Writer.done);
    SetEvent(Writer.wake);
  } else {
    Write(file);
  }
  ReleaseSRWLockExclusive(&Writer.lock);
}

void PlatformFinishDataFiles() {
  AcquireSRWLockShared(&Writer.lock);
  bool started = Writer.started;
  ReleaseSRWLockShared(&Writer.lock);
  if (started) WaitForSingleObject(Writer.done, INFINITE);
}
