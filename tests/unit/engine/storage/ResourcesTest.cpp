#include "engine/storage/Resources.h"

#include "StorageTestSupport.h"

using engine::Log;
using engine::Resources;
using storagetest::StorageTest;
using storagetest::WriteBytes;

class ResourcesTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    std::filesystem::create_directories(dir / "assets" / "Localization");
    std::filesystem::create_directories(dir / "assets" / "scenes");
    WriteBytes(File("assets/Localization/ENGLISH.txt"), "LEVEL=Level\nSPEED=Speed\n");
    WriteBytes(File("assets/scenes/game.json"), "{}");
    WriteBytes(File("assets/Empty.txt"), "");
    WriteBytes(File("secret.txt"), "outside");
    Resources::SetRoot(File("assets"));
  }
  void TearDown() override {
    Resources::SetRoot("");
    StorageTest::TearDown();
  }
};

TEST_F(ResourcesTest, ReadsTheTextWithOrWithoutItsExtension) {
  for (const char* path : {"Localization/ENGLISH", "Localization/ENGLISH.txt", "./Localization/ENGLISH"}) {
    const auto text = Resources::LoadText(path);
    ASSERT_TRUE(text.has_value()) << path;
    EXPECT_EQ(*text, "LEVEL=Level\nSPEED=Speed\n") << path;
  }
  EXPECT_EQ(Resources::LoadText("scenes/game.json"), "{}");
  EXPECT_EQ(Resources::LoadText("Empty"), "");
  EXPECT_EQ(Log::Count("[Resources]"), 0u);
}

TEST_F(ResourcesTest, AMissingResourceIsAbsentWithAWarning) {
  for (const char* path : {"Localization/KLINGON", "Localization", "scenes/game", "Localization/ENGLISH.json"}) {
    Log::Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(Log::Count(std::string("[Resources] Missing the text resource \"") + path + "\""), 1u) << path;
  }
  EXPECT_EQ(Log::Count("looked for " + File("assets/Localization/ENGLISH.json.txt")), 1u);
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
  const std::string absolute = File("secret");
  for (const std::string& path : {std::string("../secret"), std::string("Localization/../../secret"), absolute,
                                  std::string("/etc/passwd"), std::string(""), std::string("a\0b", 3)}) {
    Log::Clear();
    EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
    EXPECT_EQ(Log::Count("[Resources] Refused the resource path"), 1u) << path;
  }
}

TEST_F(ResourcesTest, TheRootComesFromTheEnvironmentFirst) {
  Resources::SetRoot("");
  setenv("GRAVELMOOR_ASSETS", File("assets").c_str(), 1);
  EXPECT_EQ(Resources::Root(), File("assets"));
  unsetenv("GRAVELMOOR_ASSETS");
  Resources::SetRoot("");
  // Without the variable: the test binary belongs to the build tree, which reads the source
  // tree's assets.
  EXPECT_EQ(std::filesystem::weakly_canonical(Resources::Root()),
            std::filesystem::weakly_canonical(GM_SOURCE_DIR "/assets"));
}

// An installed binary finds the data folder beside it wherever the tree was put, and never
// falls back to the source tree; a binary of the build tree reads the source tree's assets.
TEST_F(ResourcesTest, TheDataFolderFollowsTheBinary) {
  namespace fs = std::filesystem;
  auto canonical = [](const std::string& path) { return fs::weakly_canonical(path).string(); };
  const fs::path installed = dir / "prefix" / "games" / "gravelmoor";
  const fs::path data = (installed.parent_path() / GM_DATA_FROM_BINARY).lexically_normal();
  fs::create_directories(data / "Localization");
  EXPECT_EQ(canonical(Resources::FolderFor(installed.string())), canonical(data.string()));

  std::error_code ec;
  const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
  ASSERT_FALSE(ec);
  EXPECT_EQ(canonical(Resources::FolderFor(self)), canonical(GM_SOURCE_DIR "/assets"));

  // Moved away from its data: the prefix it was built for, or the missing folder beside it,
  // which the warnings then name.
  const fs::path stray = dir / "stray" / "games" / "gravelmoor";
  const std::string found = Resources::FolderFor(stray.string());
  const std::string beside = (stray.parent_path() / GM_DATA_FROM_BINARY).lexically_normal().string();
  EXPECT_TRUE(found == GM_DATA_DIR || found == beside) << found;
}
