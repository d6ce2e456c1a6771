/*
 * Puts files that are not this game's preferences where the profile belongs and checks that the
 * store renames them, byte for byte intact, before it starts a fresh one. Each case writes the
 * file, opens a store over it, then compares the files moved aside and the log with what was there
 * before. The last two tests cover places where no file can be made, where the store fails to open
 * and nothing on disk is changed.
 */
#include <algorithm>
#include <random>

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

// The fixed seed gives the same bytes in each run, so a failure can be repeated.
std::string RandomBytes(std::size_t n) {
  std::mt19937 rng(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// Files another program might have left where the profile goes.
void WriteOtherProgramsDatabase(const std::string& path) {
  engine::Database db;
  ASSERT_TRUE(db.Open(path));
  // No application id is set, so it stays at SQLite's default of 0, which the log line test below
  // expects as 0x0.
  ASSERT_TRUE(db.Execute("CREATE TABLE prefs (key TEXT, kind INTEGER, value INTEGER)"));
  ASSERT_TRUE(db.Execute("INSERT INTO prefs VALUES (?1, ?2, ?3)", "level", 0, 40));
}

// The application id is a number in the file's header. Here it is the right one but the table is
// not, so the id alone must not be enough.
void WriteOurIdWithoutTheTable(const std::string& path) {
  engine::Database db;
  ASSERT_TRUE(db.Open(path));
  ASSERT_TRUE(db.Execute("PRAGMA application_id = 1196249158"));
  ASSERT_TRUE(db.Execute("CREATE TABLE other (x INTEGER)"));
}


}  // namespace

class ForeignFileTest : public StorageTest {
 protected:
  std::string Path() const { return File("profile.db"); }

  // Opens the store over whatever is at Path() and checks the file was moved aside whole.
  void ExpectMovedAside(const std::string& what) {
    // Read before the store is opened, since afterwards a new file stands at this path.
    const std::string before = ReadBytes(Path());
    Log::Clear();
    {
      PreferenceStore store;
      ASSERT_TRUE(store.Open(Path())) << what;
      EXPECT_TRUE(store.Keys().empty()) << what;
      // Saving a value and reading it back from a second store shows that the fresh file at the
      // old path is usable.
      store.SetInt("level", 2);
      ASSERT_TRUE(store.Save()) << what;
    }
    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u) << what;
    EXPECT_EQ(ReadBytes(aside[0].string()), before) << what;
    EXPECT_EQ(Log::Count("[Prefs]"), 1u) << what;
    EXPECT_EQ(Log::Count(Path() + " is not a preference file of this game"), 1u) << what;
    EXPECT_EQ(Log::Count("moved it to " + aside[0].string() + " and started with defaults"), 1u) << what;

    PreferenceStore again;
    ASSERT_TRUE(again.Open(Path()));
    EXPECT_EQ(again.GetInt("level"), 2) << what;
  }
};

TEST_F(ForeignFileTest, IsMovedAsideAndTheGameStartsWithDefaults) {
  struct Case {
    const char* what;
    // A plain function pointer takes both the lambdas without captures and the named functions
    // above.
    void (*write)(const std::string&);
  } cases[] = {
      {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(3000)); }},
      {"an empty file", [](const std::string& p) { WriteBytes(p, ""); }},
      {"a text file", [](const std::string& p) { WriteBytes(p, "level=3\n"); }},
      {"another program's database", WriteOtherProgramsDatabase},
      {"our id without our table", WriteOurIdWithoutTheTable},
  };
  for (const Case& c : cases) {
    // The folder is emptied for each case, because the check expects exactly one file moved aside.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    c.write(Path());
    ExpectMovedAside(c.what);
  }
}

TEST_F(ForeignFileTest, TheLogLineNamesWhatWasWrong) {
  WriteOtherProgramsDatabase(Path());
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  EXPECT_EQ(Log::Count("(a SQLite database with application id 0x0)"), 1u);
  WriteBytes(File("empty.db"), "");
  // The same store is opened again on another file, and the empty file gets a reason of its own.
  ASSERT_TRUE(store.Open(File("empty.db")));
  EXPECT_EQ(Log::Count("(the file is empty)"), 1u);
}

TEST_F(ForeignFileTest, ItsJournalGoesAsideWithIt) {
  WriteBytes(Path(), RandomBytes(2048));
  // SQLite looks for a rollback journal under this name. Left behind, it would lie next to the new
  // profile, to which it does not belong.
  WriteBytes(Path() + "-journal", "old journal");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(Path()));
  auto aside = AsideFiles(dir);
  ASSERT_EQ(aside.size(), 2u);  // the file and its journal
  // A folder is listed in no fixed order. Sorted, the shorter name comes first, as it is the start
  // of the journal's name.
  std::sort(aside.begin(), aside.end());
  EXPECT_EQ(aside[1].string(), aside[0].string() + "-journal");
  EXPECT_EQ(ReadBytes(aside[1].string()), "old journal");
  EXPECT_FALSE(std::filesystem::exists(Path() + "-journal"));
}

TEST_F(ForeignFileTest, ASecondForeignFileInTheSameSecondGetsItsOwnName) {
  for (int i = 0; i < 2; ++i) {
    WriteBytes(Path(), "not a database " + std::to_string(i));
    PreferenceStore store;
    ASSERT_TRUE(store.Open(Path()));
  }
  const auto aside = AsideFiles(dir);
  ASSERT_EQ(aside.size(), 2u);
  const std::string a = ReadBytes(aside[0].string());
  const std::string b = ReadBytes(aside[1].string());
  // Different contents show that the second file did not replace the first.
  EXPECT_NE(a, b);
}

TEST_F(ForeignFileTest, AFileThatCannotBeCreatedLeavesTheStoreInMemory) {
  WriteBytes(File("plain"), "a file where a folder should be");
  const std::string path = File("plain/profile.db");
  PreferenceStore store;
  // Even when asked to make the folder, the store cannot, as a plain file has its name.
  EXPECT_FALSE(store.Open(path, PreferenceStore::MissingFolder::Make));
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(Log::Count("[Prefs]"), 1u);
  EXPECT_EQ(Log::Count("[Prefs] Cannot use " + path + " (cannot create the folder"), 1u);
  EXPECT_EQ(Log::Count("preferences stay in memory for this run"), 1u);
  store.SetInt("level", 3);
  EXPECT_EQ(store.GetInt("level"), 3);
  // The value can be read during the run, but Save must admit that it was not written.
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(ReadBytes(File("plain")), "a file where a folder should be");
}

TEST_F(ForeignFileTest, AFolderInTheWayIsLeftUntouched) {
  // The inner folder makes it visible if the outer one were emptied or replaced.
  std::filesystem::create_directories(dir / "profile.db" / "inner");
  PreferenceStore store;
  EXPECT_FALSE(store.Open(Path()));
  EXPECT_EQ(Log::Count("[Prefs] Cannot use " + Path()), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "profile.db" / "inner"));
  EXPECT_TRUE(AsideFiles(dir).empty());
}
