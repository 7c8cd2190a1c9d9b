// The data files' writer thread: what is handed over is written off the calling thread,
// a slot's later hand-over gives way to none before it, deletes keep their turn, and
// finishing waits for all of it.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "folders.h"
#include "platform.h"
#include "text.h"

namespace {

std::string Folder() {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  std::string folder = std::string(temp) + "quib-writer-" + std::to_string(GetCurrentProcessId()) + "\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string Contents(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "(none)";
  char bytes[64] = {};
  DWORD got = 0;
  ReadFile(file, bytes, sizeof bytes - 1, &got, nullptr);
  CloseHandle(file);
  return std::string(bytes, got);
}

TEST(DataFileWriter, EachFileEndsAsItsLastHandOverSays) {
  std::string folder = Folder();
  CopyText(folder.c_str(), gFolders.Data);
  const std::string kept = folder + "kept.dat", settings = folder + "settings.dat";
  for (int round = 0; round < 20; ++round) {
    for (int version = 0; version < 5; ++version) {
      std::string text = "kept " + std::to_string(round) + "." + std::to_string(version);
      PlatformWriteDataFileSoon(KeptCountSlot, "kept.dat", "kept.tmp", text.data(), uint32_t(text.size()));
    }
    std::string text = "settings " + std::to_string(round);
    PlatformWriteDataFileSoon(SettingsSlot, "settings.dat", "settings.tmp", text.data(), uint32_t(text.size()));
    PlatformFinishDataFiles();
    EXPECT_EQ(Contents(kept), "kept " + std::to_string(round) + ".4") << "round " << round;
    EXPECT_EQ(Contents(settings), "settings " + std::to_string(round)) << "round " << round;
  }
  // A delete handed over after a write keeps its turn: the file is gone, not written again.
  PlatformWriteDataFileSoon(KeptCountSlot, "kept.dat", "kept.tmp", "again", 5);
  PlatformWriteDataFileSoon(KeptCountSlot, "kept.dat", "kept.tmp", nullptr, 0);
  PlatformFinishDataFiles();
  EXPECT_EQ(Contents(kept), "(none)");
  EXPECT_EQ(Contents(folder + "kept.tmp"), "(none)") << "no temporary file left";
  EXPECT_EQ(Contents(folder + "settings.tmp"), "(none)");
  DeleteFileA(settings.c_str());
  RemoveDirectoryA(folder.c_str());
}

}  // namespace
