// Shared set-up of the core tests: a clean core, scratch folders and whole-file helpers
// that go through the same file seam as the code under test (in memory natively, the
// real Win32 files under Wine).
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "fakes/core_state.h"
#include "fakes/fakes.h"
#include "platform.h"

// A fresh, empty folder (ending in a backslash) for this test.
std::string ScratchFolder(const std::string& name);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool ReadWholeFile(const std::string& path, std::string* bytes);
bool FileExists(const std::string& path);
// Holds path open sharing nothing, as another program would, until the given PlatformPause
// of the code under test (0: until ReleaseHeldFile).
void HoldFile(const std::string& path, uint32_t releaseAtPause);
void ReleaseHeldFile();
std::string BuiltInStringsText();

// Zero settings, count state, time text and strings table; fresh fakes and files.
void ResetCore();
// Fills the strings table from the built-in copy, as a start-up load would.
void LoadBuiltInStrings();

// Every core test starts from a clean core with empty data and program folders.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string data;
  std::string program;
};

// A core test of the count: the built-in strings loaded and the settings a count runs
// with by default (days If Big, Deci-Seconds, counting up without end, a pass every
// 50 ms, the three presets and the time-up text).
class CountingTest : public CoreTest {
 protected:
  void SetUp() override;
};
