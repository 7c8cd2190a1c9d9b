// The random draw and the random pick of a sound file from folders the tests fill.
#include <gtest/gtest.h>

#include "alarm.h"
#include "settings.h"
#include "timeup_fixture.h"
#include "utf8.h"

#include <cstring>
#include <set>
#include <vector>

namespace {

class RandomPick : public ::testing::Test {
 protected:
  void SetUp() override { ResetTestTimer(); }
};

// A new empty folder under the scratch folder (with a trailing backslash when asked).
std::string NewFolder(const std::string& name) {
  std::string folder = ScratchFolder() + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

void Touch(const std::string& path) {
  ASSERT_TRUE(WriteFileBytes(path, "x", 1)) << path;
}

TEST_F(RandomPick, OneAndZeroAlwaysDrawOneAndLeaveTheState) {
  for (uint32_t n : {0u, 1u}) {
    gSettings.RandomState = 12345;
    EXPECT_EQ(RandomFromOneTo(n), 1u) << "n " << n;
    EXPECT_EQ(gSettings.RandomState, 12345u) << "n " << n;
  }
}

TEST_F(RandomPick, DrawsCoverOneToN) {
  std::set<uint32_t> seen;
  for (int i = 0; i < 200; ++i) {
    uint32_t r = RandomFromOneTo(4);
    ASSERT_GE(r, 1u);
    ASSERT_LE(r, 4u);
    EXPECT_EQ(gSettings.RandomState, r) << "the last draw is kept";
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 4u) << "each of 1 to 4 comes up";
}

// The fallback without a cryptographic provider: small products used to give 0.
TEST_F(RandomPick, FallbackStaysWithinOneToN) {
  const uint32_t states[] = {0, 1, 2, 3, 0xFFFF, 0x12345678, 0xFFFFFFFF};
  const uint32_t sizes[] = {2, 3, 4, 7, 10000, 0xFFFFFFFF};
  for (uint32_t state : states) {
    for (uint32_t n : sizes) {
      for (int i = 0; i < 50; ++i) {
        gSettings.RandomState = i == 0 ? state : uint32_t(gSettings.RandomState);
        uint32_t r = FallbackRandomFromOneTo(n);
        ASSERT_GE(r, 1u) << "state " << state << " n " << n << " draw " << i;
        ASSERT_LE(r, n) << "state " << state << " n " << n << " draw " << i;
      }
    }
  }
}

// A folder with one sound of the four types yields it; one without any is left as it is.
TEST_F(RandomPick, SoundFolderYieldsItsOnlySound) {
  struct Case {
    const char* folder;
    std::vector<std::string> files;
    const char* picked;  // nullptr: nothing found
  };
  const Case cases[] = {
      {"onemid", {"only.mid", "notes.txt"}, "only.mid"},
      {"nosounds", {"notes.txt", "wave.wav.bak"}, nullptr},
  };
  for (const Case& c : cases) {
    std::string folder = NewFolder(c.folder);
    for (const std::string& file : c.files) Touch(folder + "\\" + file);
    char buffer[600];
    std::strcpy(buffer, folder.c_str());
    EXPECT_EQ(PickRandomSoundFile(buffer) != 0, c.picked != nullptr) << c.folder;
    EXPECT_EQ(std::string(buffer), c.picked ? folder + "\\" + c.picked : folder) << c.folder;
  }
}

// The file a time-up's action takes: a sound picked from the folder for Random Sound File
// only; every other action takes the path as it is.
TEST_F(RandomPick, OnlyRandomSoundResolvesTheFolderToASound) {
  std::string folder = NewFolder("resolved");
  Touch(folder + "\\only.wav");
  for (uint32_t action : {AlarmRandomSound, AlarmPlaySound, AlarmRunFile}) {
    gSettings.AlarmAction = action;
    char path[600];
    std::strcpy(path, folder.c_str());
    ResolveAlarmFile(path);
    EXPECT_EQ(std::string(path), action == AlarmRandomSound ? folder + "\\only.wav" : folder) << action;
  }
}

// A folder and a sound named in other scripts: the pick is the whole path, in UTF-8.
TEST_F(RandomPick, NamesInAnyScriptArePickedWhole) {
  std::string folder = ScratchFolder() + "Звуки 鐘";
  std::string sound = folder + "\\звонок 鈴.wav";
  wchar_t wide[600];
  Utf8ToUtf16(folder.c_str(), wide, 600);
  ASSERT_TRUE(CreateDirectoryW(wide, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
  Utf8ToUtf16(sound.c_str(), wide, 600);
  HANDLE file = CreateFileW(wide, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  char buffer[600];
  std::strcpy(buffer, folder.c_str());
  EXPECT_NE(PickRandomSoundFile(buffer), 0);
  EXPECT_EQ(std::string(buffer), sound);
}

TEST_F(RandomPick, EachTypeIsPickedAndOnlyMatchingNames) {
  std::string folder = NewFolder("mixed");
  for (const char* name : {"a.mid", "b.mp3", "c.wma", "d.wav", "e.ogg"}) Touch(folder + "\\" + name);
  std::set<std::string> picked;
  for (int i = 0; i < 60; ++i) {
    char buffer[600];
    std::strcpy(buffer, folder.c_str());
    ASSERT_NE(PickRandomSoundFile(buffer), 0);
    picked.insert(std::string(buffer).substr(folder.size() + 1));
  }
  EXPECT_EQ(picked, (std::set<std::string>{"a.mid", "b.mp3", "c.wma", "d.wav"}));
}

TEST_F(RandomPick, AFileHeldOpenByAnotherIsNotChosen) {
  std::string folder = NewFolder("held");
  std::string file = folder + "\\busy.wav";
  Touch(file);
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  char buffer[600];
  std::strcpy(buffer, folder.c_str());
  EXPECT_EQ(PickRandomFile(buffer, "\\*.wav"), 0u);
  EXPECT_EQ(std::string(buffer), folder);
  CloseHandle(held);
  EXPECT_EQ(PickRandomFile(buffer, "\\*.wav"), 1u);
  EXPECT_EQ(std::string(buffer), file);
}

// The folder of 10,005 ".wav" names is made outside Wine by the test set-up (a name
// at a time through Wine would take half a minute); its path comes in QUIB_MANY_NAMES.
TEST_F(RandomPick, ListingStopsAtTenThousandNames) {
  char folder[600] = "";
  if (GetEnvironmentVariableA("QUIB_MANY_NAMES", folder, sizeof folder) == 0)
    GTEST_SKIP() << "QUIB_MANY_NAMES names no folder of 10,005 names (set by ctest)";
  char buffer[600];
  std::strcpy(buffer, folder);
  ASSERT_NE(GetFileAttributesA((std::string(folder) + "\\10004.wav").c_str()), INVALID_FILE_ATTRIBUTES)
      << "the set-up made the folder " << folder;
  EXPECT_EQ(PickRandomFile(buffer, "\\*.wav"), PickListLimit);
  EXPECT_EQ(std::string(buffer).rfind(std::string(folder) + "\\", 0), 0u) << buffer;
  EXPECT_NE(GetFileAttributesA(buffer), INVALID_FILE_ATTRIBUTES) << buffer;
}

// A path of 599 characters is the longest a name may make with its folder. (The ANSI
// file functions take no folder text long enough to show it end to end.)
TEST_F(RandomPick, NamesBeyondTheLongestPathArePassedOver) {
  struct Case {
    size_t folder, name;
    bool fits;
  };
  const Case cases[] = {{580, 18, true}, {580, 19, false}, {3, 255, true}, {598, 0, true},
                        {598, 1, false}, {0, 598, true},   {0, 599, false}};
  for (const Case& c : cases)
    EXPECT_EQ(FitsPickedPath(c.folder, c.name), c.fits) << c.folder << " + 1 + " << c.name;
}

}  // namespace
