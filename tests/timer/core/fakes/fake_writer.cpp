// The data files' writer of the core's tests: each hand-over is written at once, on the
// calling thread, so that a test reads the file as soon as the call returns.
#include "data_file.h"
#include "platform.h"

void PlatformWriteDataFileSoon(DataFileSlot, const char* name, const char* temporary, const void* bytes,
                               uint32_t size) {
  if (bytes) {
    (void)ReplaceDataFile(name, temporary, bytes, size);
    return;
  }
  char path[DataFilePathCapacity];
  DataFilePath(name, path);
  (void)PlatformDeleteFile(path);
}

void PlatformFinishDataFiles() {}
