#include "automation/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(TextFile, ReadsAWholeFileByteForByte) {
  const std::string path = ::testing::TempDir() + "text_file_test.scn";
  std::ofstream(path, std::ios::binary) << "boot\r\nframes 1\n\xEF\xBB\xBF";
  std::string error;
  const auto text = automation::TextFile::Read(path, 1024, "script", error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(*text, "boot\r\nframes 1\n\xEF\xBB\xBF");
}

TEST(TextFile, RefusesFoldersLargeFilesAndMissingOnesWithTheKindOfFile) {
  const std::string folder = ::testing::TempDir() + "text_file_folder";
  std::filesystem::create_directories(folder);
  const std::string large = ::testing::TempDir() + "text_file_large.rec";
  std::ofstream(large, std::ios::binary) << std::string(3 * 1024 * 1024, 'x');
  struct Case {
    std::string path;
    const char* what;
    const char* message;
  };
  const Case cases[] = {
      {folder, "script", "this is a folder, not a script"},
      {large, "recording", "the recording is larger than 2 MB"},
      {"/nonexistent/x.rec", "recording", "cannot open the recording (missing or unreadable)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(automation::TextFile::Read(c.path, 2 * 1024 * 1024, c.what, error)) << c.path;
    EXPECT_EQ(error, c.message) << c.path;
  }
}

}  // namespace
