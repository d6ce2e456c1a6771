/*
 * Checks that TextFile::Read returns a file's exact bytes or refuses it with a message naming the
 * kind of file. The cases cover ordinary files, a folder, a missing path and sources with no size
 * known in advance, such as a device and a pipe.
 */
#include "automation/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(TextFile, ReadsAWholeFileByteForByte) {
  const std::string path = ::testing::TempDir() + "text_file_test.scn";
  // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the statement,
  // so the bytes are on disk before the read.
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
  // 3 MB, to exceed the 2 MB cap used below.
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
      // No size to check first: read up to the cap, not for ever.
      {"/dev/zero", "script", "the script is larger than 2 MB"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(automation::TextFile::Read(c.path, 2 * 1024 * 1024, c.what, error)) << c.path;
    EXPECT_EQ(error, c.message) << c.path;
  }
}

TEST(TextFile, ReadsWhatAPipeHoldsBelowTheCap) {
  // The 19 bytes fit in the pipe's buffer, so writing before anyone reads doesn't block. The write
  // end must be closed before the read, or the reader would wait for more instead of reaching the
  // end.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text = "boot game\nframes 2\n";
  ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(ends[1]);
  std::string error;
  const auto read = automation::TextFile::Read("/dev/fd/" + std::to_string(ends[0]), 1024, "script", error);
  ::close(ends[0]);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, text);
}

}  // namespace
