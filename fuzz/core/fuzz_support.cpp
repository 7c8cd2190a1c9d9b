/*
 * Gives the fuzz targets an in-memory folder whose files they write and read through the
 * platform's file calls. PrepareFuzzCore has to come first, since it adds the folder on which the
 * other two functions build their paths. A file that cannot be opened aborts the run.
 */
#include "fuzz_support.h"

#include <string>

#include "fakes/fakes.h"
#include "fakes/memory_files.h"
#include "folders.h"
#include "interface_strings.h"
#include "platform.h"
#include "text.h"

namespace {
constexpr char FuzzFolder[] = "C:\\fuzz\\";
}

void PrepareFuzzCore() {
  static bool prepared = false;
  // The set-up happens once per process; calls for later inputs end here, without a reset.
  if (prepared) return;
  prepared = true;
  ResetFakes();
  ResetMemoryFiles();
  AddMemoryFolder(FuzzFolder);
  CopyText(FuzzFolder, gFolders.Data);
  CopyText(FuzzFolder, gFolders.Program);
  LoadInterfaceStrings();
}

uint32_t TakeFuzzFile(const char* name, uint8_t* bytes, uint32_t size) {
  std::string path = std::string(FuzzFolder) + name;
  PlatformFile file = PlatformOpenFile(path.c_str(), FileReadExclusive);
  if (file == nullptr) std::abort();
  uint32_t got = PlatformReadFile(file, bytes, size);
  PlatformCloseFile(file);
  return got;
}

void PutFuzzFile(const char* name, const uint8_t* bytes, size_t size) {
  std::string path = std::string(FuzzFolder) + name;
  PlatformFile file = PlatformOpenFile(path.c_str(), FileCreate);
  if (file == nullptr) std::abort();
  if (size > 0) (void)PlatformWriteFile(file, bytes, static_cast<uint32_t>(size));
  PlatformCloseFile(file);
}
