#pragma once
// A scratch folder per test and the log quieted and cleared, so that tests can count lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/ScratchFolder.h"

namespace storagetest {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::MakeScratchFolder("storage");
    ASSERT_FALSE(dir.empty());
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    engine::Log::SetEcho(true);
  }

  std::string File(const std::string& name) const { return (dir / name).string(); }

  std::filesystem::path dir;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The files a store moved aside from dir/profile.db, in name order.
inline std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().rfind("profile.db.corrupt-", 0) == 0) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace storagetest
