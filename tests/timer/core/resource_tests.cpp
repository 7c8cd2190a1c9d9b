// The built-in strings file as the Windows build carries it: resource 8888 of type 8888.
#include <gtest/gtest.h>

#include <string>

#include "platform.h"
#include "test_support.h"

namespace {

// The committed Strings.txt, seen through Wine's Z: drive.
std::string CommittedStringsPath() {
  std::string path = std::string("Z:") + QUIB_STRINGS_FILE;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

TEST(BuiltInStringsResource, IsTheCommittedFileByteForByte) {
  const uint8_t* bytes = nullptr;
  uint32_t length = 0;
  PlatformBuiltInStrings(&bytes, &length);
  ASSERT_NE(bytes, nullptr) << "resource 8888 of type 8888 is in the test program";
  std::string resource(reinterpret_cast<const char*>(bytes), length);
  std::string committed;
  ASSERT_TRUE(ReadWholeFile(CommittedStringsPath(), &committed)) << CommittedStringsPath();
  EXPECT_EQ(resource.size(), committed.size());
  EXPECT_EQ(resource, committed);
  EXPECT_EQ(resource, BuiltInStringsText()) << "the embedded copy of native builds holds the same bytes";
  EXPECT_EQ(resource.substr(resource.size() - 6), "\r\naaaa");
}

}  // namespace
