// A save of ours damaged inside. A broken index page used to pass the open, and then every
// save failed with "database disk image is malformed" for good: the quick check at open finds
// it, and a write that meets damage moves the file aside and saves what the game holds.
#include "StorageTestSupport.h"
#include "engine/storage/Database.h"
#include "engine/storage/PreferenceStore.h"

using engine::Log;
using engine::PreferenceStore;
using storagetest::AsideFiles;
using storagetest::ReadBytes;
using storagetest::StorageTest;
using storagetest::WriteBytes;

namespace {

constexpr int kKeys = 2000;  // enough for an index of several pages
constexpr std::size_t kPageSize = 4096;

std::string Key(int i) { return "key" + std::to_string(i); }

void WriteSave(const std::string& path) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path));
  for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), i);
  ASSERT_TRUE(store.Save());
}

// Fills the key index's root page with junk and bumps the change counter, so that a connection
// that has the file open reads the pages again.
void BreakTheIndex(const std::string& path) {
  std::int64_t root = 0;
  {
    engine::Database db;
    ASSERT_TRUE(db.Open(path));
    engine::Statement s = db.Prepare("SELECT rootpage FROM sqlite_schema WHERE type = 'index'");
    ASSERT_EQ(s.Step(), engine::StepResult::Row);
    root = s.Int(0);
  }
  ASSERT_GT(root, 1);
  std::string bytes = ReadBytes(path);
  ASSERT_GE(bytes.size(), static_cast<std::size_t>(root) * kPageSize);
  for (std::size_t i = 0; i < kPageSize; ++i) bytes[(static_cast<std::size_t>(root) - 1) * kPageSize + i] = '\xA5';
  bytes[27] = static_cast<char>(bytes[27] + 1);
  WriteBytes(path, bytes);
}

}  // namespace

using DamagedSaveTest = StorageTest;

TEST_F(DamagedSaveTest, ABrokenIndexIsCaughtAtOpenAndTheReadableValuesAreKept) {
  const std::string path = File("profile.db");
  WriteSave(path);
  BreakTheIndex(path);
  Log::Clear();
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(Log::Lines().size(), 1u);
    ASSERT_EQ(AsideFiles(dir).size(), 1u);
    EXPECT_EQ(Log::Count("[Prefs] " + path + " is damaged ("), 1u);
    EXPECT_EQ(Log::Count("moved it to " + AsideFiles(dir)[0].string() + " and kept the 2000 values"), 1u);
    store.SetInt("level", 5);
    EXPECT_TRUE(store.Save()) << "later saves work again";
  }
  Log::Clear();
  PreferenceStore again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(Log::Lines().size(), 0u);
  EXPECT_EQ(again.GetInt(Key(0), -1), 0);
  EXPECT_EQ(again.GetInt(Key(kKeys - 1), -1), kKeys - 1);
  EXPECT_EQ(again.GetInt("level"), 5);
}

TEST_F(DamagedSaveTest, AWriteThatMeetsDamageSavesWhatTheGameHoldsIntoAFreshFile) {
  const std::string path = File("profile.db");
  WriteSave(path);
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    BreakTheIndex(path);  // damaged while the game runs
    Log::Clear();
    store.SetInt(Key(7), 70);
    store.SetFloat("money", 12.5f);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Count("is damaged"), 1u);
    EXPECT_EQ(Log::Count("and saved the game's values in a fresh file"), 1u);
    EXPECT_EQ(AsideFiles(dir).size(), 1u);
    store.SetInt("level", 6);
    EXPECT_TRUE(store.Save());
  }
  Log::Clear();
  PreferenceStore again;
  ASSERT_TRUE(again.Open(path));
  EXPECT_EQ(Log::Lines().size(), 0u);
  EXPECT_EQ(again.GetInt(Key(7)), 70);
  EXPECT_EQ(again.GetInt(Key(kKeys - 1)), kKeys - 1);
  EXPECT_EQ(again.GetFloat("money"), 12.5f);
  EXPECT_EQ(again.GetInt("level"), 6);
}
