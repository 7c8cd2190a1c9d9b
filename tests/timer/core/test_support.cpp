/*
 * Gives each core test a known starting state and the file helpers to work in it. CoreTest::SetUp
 * calls ResetCore first, then makes the two scratch folders and copies their paths into gFolders;
 * CountingTest::SetUp runs that before it loads the strings and settings, which the reset would
 * otherwise wipe. Files are written, read and held through the Platform calls, so the same helpers
 * serve the Win32 and the in-memory build.
 */
#include "test_support.h"

#include <cstring>

#include "builtin_strings.h"
#include "fakes/core_state.h"
#include "count.h"
#include "folders.h"
#include "interface_strings.h"
#include "platform.h"
#include "settings.h"
#include "text.h"
#include "time_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "fakes/memory_files.h"
#endif

#ifdef _WIN32
// The folder outlives a run, so files left by an earlier one are deleted here; subfolders stay.
// CreateDirectoryA makes one level at a time, hence the root first, and its failure on an existing
// folder is ignored.
std::string ScratchFolder(const std::string& name) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string root = std::string(temp) + "quib-core\\";
  CreateDirectoryA(root.c_str(), nullptr);
  std::string folder = root + name + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return folder;
}
#else
std::string ScratchFolder(const std::string& name) {
  std::string folder = "C:\\scratch\\" + name + "\\";
  AddMemoryFolder(folder);
  return folder;
}
#endif

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  PlatformFile file = PlatformOpenFile(path.c_str(), FileCreate);
  // A failed ASSERT_NE leaves only this helper; the calling test goes on.
  ASSERT_NE(file, nullptr) << "could not create " << path;
  EXPECT_TRUE(PlatformWriteFile(file, bytes.data(), static_cast<uint32_t>(bytes.size()))) << path;
  PlatformCloseFile(file);
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  PlatformFile file = PlatformOpenFile(path.c_str(), FileReadShared);
  if (file == nullptr) return false;
  bytes->clear();
  char chunk[4096];
  for (uint32_t got; (got = PlatformReadFile(file, chunk, sizeof chunk)) != 0;) bytes->append(chunk, got);
  PlatformCloseFile(file);
  return true;
}

bool FileExists(const std::string& path) {
  std::string ignored;
  return ReadWholeFile(path, &ignored);
}

namespace {
PlatformFile HeldFile = nullptr;
uint32_t ReleaseAtPause = 0;
// The match is exact, so a count of pauses already past the chosen one releases nothing.
void ReleaseAtItsPause() {
  if (FakePauses == ReleaseAtPause) ReleaseHeldFile();
}
}  // namespace

void HoldFile(const std::string& path, uint32_t releaseAtPause) {
  HeldFile = PlatformOpenFile(path.c_str(), FileReadExclusive);
  ASSERT_NE(HeldFile, nullptr) << path;
  ReleaseAtPause = releaseAtPause;
  FakePauseHook = ReleaseAtItsPause;
}

// May be called with nothing held, as ResetCore does; the null set after a close prevents a second
// one.
void ReleaseHeldFile() {
  if (HeldFile != nullptr) PlatformCloseFile(HeldFile);
  HeldFile = nullptr;
}

std::string BuiltInStringsText() {
  return std::string(reinterpret_cast<const char*>(BuiltInStringsBytes), BuiltInStringsLength);
}

void ResetCore() {
  // A hold left over from an earlier test ends before the fakes and files are reset.
  ReleaseHeldFile();
  ResetFakes();
#ifndef _WIN32
  ResetMemoryFiles();
#endif
  ResetCoreState();
  std::memset(gInterfaceStrings, 0, sizeof gInterfaceStrings);
  SetProcessCommandLineForTests(nullptr);
}

void LoadBuiltInStrings() {
  StringsReader reader{};
  ReadStringsBytes(&reader, BuiltInStringsBytes, BuiltInStringsLength);
}

void CountingTest::SetUp() {
  CoreTest::SetUp();
  LoadBuiltInStrings();
  gSettings.DaysDisplay = DaysIfBig;
  gSettings.Resolution = ResolutionDeci;
  gSettings.CountUntil = UntilInfinite;
  gSettings.UpdateFrequency = 50;
  // The presets are 5 minutes, 4 hours 30 minutes, and 12 days 14:43:05.8.
  gSettings.PresetOne = 300000;
  gSettings.PresetTwo = 16200000;
  gSettings.PresetThree = 1089785800;
  WriteSharedText(gSettings.TimeUpText, "Quib Finished", NoteWidth);
}

void CoreTest::SetUp() {
  ResetCore();
  data = ScratchFolder("data");
  program = ScratchFolder("program");
  CopyText(data.c_str(), gFolders.Data);
  CopyText(program.c_str(), gFolders.Program);
}
