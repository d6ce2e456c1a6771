/*
 * Exercises the preference store through its public calls, mostly by saving from one instance and
 * reading the same path back with another. The inner braces matter: the first store has to be
 * destroyed before the path is opened again, and whatever the second one returns must then have
 * come from the file. Some cases stay in memory, and others go through Db() to the store's own
 * SQLite connection to add a table, plant rows or block writes. Warnings are checked by counting
 * the log lines that carry a given text.
 */
#include "engine/storage/PreferenceStore.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "StorageTestSupport.h"

using engine::Log;
using engine::PreferenceStore;
using engine::PrefType;
using storagetest::StorageTest;

class PreferenceStoreTest : public StorageTest {
 protected:
  std::string Path() const { return File("profile.db"); }
};

TEST_F(PreferenceStoreTest, ValuesRoundTripThroughSaveAndReopen) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    store.SetInt("level", 7);
    // Zero is read back below with a default of 1, so a stored 0 that was mistaken for an absent
    // key would show up as 1.
    store.SetInt("sound", 0);
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetFloat("money", 1234.5f);
    store.SetFloat("tiny", -1e-30f);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_EQ(store.GetInt("level", 1), 7);
  EXPECT_EQ(store.GetInt("sound", 1), 0);
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store.GetFloat("money"), 1234.5f);
  EXPECT_EQ(store.GetFloat("tiny"), -1e-30f);
  // The keys come back sorted by name, not in the order they were set: "sound" was set second and
  // is fourth here.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"level", "min", "money", "sound", "tiny"}));
  EXPECT_EQ(Log::Count("[Prefs]"), 0u);
  struct stat info {};
  ASSERT_EQ(stat(Path().c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions, which must let the owner read
  // and write and give nobody else access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefault) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.TypeOf("level"), PrefType::None);
  EXPECT_EQ(store.GetInt("level", 1), 1);
  EXPECT_EQ(store.GetInt("guardsLevel"), 0);
  EXPECT_EQ(store.GetFloat("money", 3.5f), 3.5f);
  EXPECT_EQ(Log::Count("[Prefs]"), 0u);
}

TEST_F(PreferenceStoreTest, ReadingTheOtherTypeGivesTheDefaultAndAWarning) {
  PreferenceStore store;
  store.SetInt("level", 4);
  store.SetFloat("money", 10.0f);
  // The default differs from the stored 4 on purpose: a read that converted the int would give
  // 4.0, while -1 shows that no conversion took place.
  EXPECT_EQ(store.GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(Log::Count("\"level\" holds an int; GetFloat returns the default -1"), 1u);
  EXPECT_EQ(store.GetInt("money", 0), 0);
  EXPECT_EQ(Log::Count("\"money\" holds a float; GetInt returns the default 0"), 1u);
  EXPECT_EQ(store.TypeOf("level"), PrefType::Int);
  EXPECT_EQ(store.TypeOf("money"), PrefType::Float);

  // Writing the other type replaces the key, with a warning that points at the mix-up.
  store.SetFloat("level", 2.0f);
  EXPECT_EQ(Log::Count("\"level\" held an int and now holds a float"), 1u);
  EXPECT_EQ(store.GetFloat("level"), 2.0f);
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileOnlyWithSave) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
    ASSERT_TRUE(store.Save());
    // "b" is already in the file from the first Save, so the second Save has to remove a stored
    // entry, not just forget a pending one.
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c"}));
    store.DeleteAll();
    store.SetInt("after", 2);  // a key set after DeleteAll survives it
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"after"}));
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreLostOnReopen) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    store.SetInt("level", 3);
    store.SetFloat("money", 50.0f);
    ASSERT_TRUE(store.Save());
    // An overwrite, a delete and a new key are all left pending when the store goes out of scope.
    // The reopened file must still show 3, 50 and no "ratedBefore", which proves that destroying a
    // store does not save it.
    store.SetInt("level", 4);
    store.DeleteKey("money");
    store.SetInt("ratedBefore", 1);
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_EQ(store.GetFloat("money"), 50.0f);
  EXPECT_FALSE(store.HasKey("ratedBefore"));
}

TEST_F(PreferenceStoreTest, NonFiniteFloatsAreStoredAsWritten) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    // SQLite turns a NaN bound as a floating-point value into NULL, so a NaN is the value most
    // easily lost on the way through the file.
    store.SetFloat("money", nan);
    store.SetFloat("up", inf);
    store.SetFloat("down", -inf);
    store.SetFloat("negativeZero", -0.0f);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  // NaN compares unequal even to itself, so EXPECT_EQ could not pass here. The finite default
  // makes a lost key fail the check.
  EXPECT_TRUE(std::isnan(store.GetFloat("money", 1.0f)));
  EXPECT_EQ(store.GetFloat("up"), inf);
  EXPECT_EQ(store.GetFloat("down"), -inf);
  // -0.0f == 0.0f is true, so only the sign bit can tell whether the sign survived. The default
  // 1.0f has that bit clear, and a missing key would fail too.
  EXPECT_TRUE(std::signbit(store.GetFloat("negativeZero", 1.0f)));
}

TEST_F(PreferenceStoreTest, WithoutAFileValuesLiveInMemory) {
  PreferenceStore store;
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.Db(), nullptr);
  store.SetInt("level", 2);
  EXPECT_EQ(store.GetInt("level"), 2);
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(Log::Count("[Prefs]"), 0u);  // memory only is not an error in itself

  EXPECT_FALSE(store.Open(""));
  EXPECT_EQ(Log::Count("[Prefs] No preference file was named"), 1u);
  // The name is relative, so this looks in the working directory, where a ".new" suffix added to
  // the empty path would have left a file.
  EXPECT_FALSE(std::filesystem::exists(".new"));
}

TEST_F(PreferenceStoreTest, OtherTablesOfTheSaveDatabaseAreLeftAlone) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    engine::Database* db = store.Db();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->Execute("CREATE TABLE analytics_queue (event TEXT)"));
    ASSERT_TRUE(db->Execute("INSERT INTO analytics_queue VALUES (?1)", "LevelEndInterstitial"));
    store.SetInt("level", 2);
    // Clearing the preferences and saving must not touch the row just inserted into the other
    // table of the same database.
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  engine::Statement rows = store.Db()->Prepare("SELECT event FROM analytics_queue");
  ASSERT_EQ(rows.Step(), engine::StepResult::Row);
  EXPECT_EQ(rows.Text(0), "LevelEndInterstitial");
}

TEST_F(PreferenceStoreTest, AnUnreadableEntryIsSkippedButKeptInTheFile) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    store.SetInt("level", 5);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Db()->Execute("INSERT INTO prefs VALUES (?1, ?2, ?3)", "odd", 9, 1));
    // Both rows go straight into the table, past the store's own setters. 1 << 40 is
    // 1,099,511,627,776, far above the 2,147,483,647 that a 32-bit int can hold, and the shift
    // needs the 64-bit type to be defined at all.
    ASSERT_TRUE(store.Db()->Execute("INSERT INTO prefs VALUES (?1, ?2, ?3)", "huge", 0, std::int64_t{1} << 40));
  }
  // The first pass reads 5 and saves 6, and the second reads 6 (5 + 1). Seeing both warnings again
  // in the second pass proves that the Save in between kept the skipped rows. The log is cleared
  // each time so that the counts stay at 1.
  for (int pass = 0; pass < 2; ++pass) {
    Log::Clear();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
    EXPECT_EQ(store.GetInt("level"), 5 + pass);
    EXPECT_FALSE(store.HasKey("odd"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(Log::Count("skipped the unreadable entry \"odd\" (kept in the file)"), 1u);
    EXPECT_EQ(Log::Count("skipped the unreadable entry \"huge\""), 1u);
    store.SetInt("level", 6 + pass);
    ASSERT_TRUE(store.Save());
  }
}

TEST_F(PreferenceStoreTest, AFailedSaveLogsOnceAndKeepsTheChangesForTheNextSave) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  store.SetInt("level", 2);
  // Root ignores file modes, so the connection itself is made to refuse writes.
  ASSERT_TRUE(store.Db()->Execute("PRAGMA query_only = ON"));
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  // One line for the two failed saves above: the repeat must not log again.
  EXPECT_EQ(Log::Count("[Prefs] Could not save to " + Path()), 1u);
  EXPECT_TRUE(store.HasUnsavedChanges());
  ASSERT_TRUE(store.Db()->Execute("PRAGMA query_only = OFF"));
  EXPECT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
}
