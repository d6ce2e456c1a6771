#pragma once
// A scratch assets folder for tables written by the test, the localization state reset, and a
// quiet log that tests can count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "presentation/localization/LocalizedPictures.h"
#include "presentation/localization/TeskLocalization.h"
#include "tests/support/ScratchFolder.h"

namespace localizationtest {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testsupport::MakeScratchFolder("localization");
    ASSERT_FALSE(root.empty());
    std::filesystem::create_directories(root / "Localization");
    engine::Resources::SetRoot(root.string());
    TeskLocalization::ResetForTests();
    LocalizedPictures::Clear();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    TeskLocalization::ResetForTests();
    LocalizedPictures::Clear();
    engine::Resources::SetRoot("");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Writes Localization/<language>.txt byte for byte.
  void WriteTable(const std::string& language, const std::string& text) {
    std::ofstream(root / "Localization" / (language + ".txt"), std::ios::binary) << text;
  }

  std::filesystem::path root;
};

}  // namespace localizationtest
