// What may stand at the save path: a plain file or nothing. Links, folders and devices are left
// exactly as they were; a missing folder is made (private) only for the player's own profile;
// and one running copy of the game holds the profile at a time.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <set>

#include "StorageTestSupport.h"
#include "engine/storage/PreferenceStore.h"

using engine::Log;
using engine::PreferenceStore;
using storagetest::ReadBytes;
using storagetest::StorageTest;
using storagetest::WriteBytes;

namespace {

std::set<std::string> Listing(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) names.insert(entry.path().string());
  return names;
}

// A path that cannot be examined gives 0, which fails against the modes expected below instead of
// passing unnoticed.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

}  // namespace

using SavePathTest = StorageTest;

TEST_F(SavePathTest, AnythingButAPlainFileIsRefusedAndLeftUntouched) {
  WriteBytes(File("real.db"), "someone else's file");
  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing and get the folder as
    // an argument. They return void, which ASSERT_EQ in the pipe case requires.
    void (*make)(const std::string& path, const std::string& dir);
  } cases[] = {
      {"a dangling link", [](const std::string& p, const std::string& d) { std::filesystem::create_symlink(d + "/nowhere.db", p); }},
      {"a link to a file", [](const std::string& p, const std::string& d) { std::filesystem::create_symlink(d + "/real.db", p); }},
      {"a pipe", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = File("profile.db");
    // Clears what the previous case made. For a link this removes the link itself and not its
    // target, so real.db survives into the next case.
    std::filesystem::remove_all(path);
    c.make(path, dir.string());
    const std::set<std::string> before = Listing(dir);
    Log::Clear();
    PreferenceStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Count("[Prefs] Cannot use " + path + " (it is "), 1u);
    store.SetInt("level", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Listing(dir), before) << "nothing made, moved or followed";
    EXPECT_EQ(ReadBytes(File("real.db")), "someone else's file");
  }
}

TEST_F(SavePathTest, AMissingFolderIsMadeOnlyWhenAskedAndThenPrivate) {
  const std::string path = File("a/b/profile.db");
  PreferenceStore typed;
  EXPECT_FALSE(typed.Open(path));
  EXPECT_EQ(Log::Count("[Prefs] Cannot use " + path + " (there is no folder " + File("a/b") + ")"), 1u);
  // The refused open must not leave even the outer folder behind.
  EXPECT_FALSE(std::filesystem::exists(File("a")));

  // With an empty umask the modes asked for reach the disk unchanged, so 0700 and 0600 below are
  // the store's own choice. The result is kept in a variable so that the umask is restored before
  // a failed ASSERT can leave the test.
  const mode_t umask = ::umask(0);
  PreferenceStore own;
  const bool opened = own.Open(path, PreferenceStore::MissingFolder::Make);
  ::umask(umask);
  ASSERT_TRUE(opened);
  EXPECT_EQ(ModeOf(File("a")), 0700u);
  EXPECT_EQ(ModeOf(File("a/b")), 0700u);
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf(dir.string()), 0700u) << "a folder that was there keeps its mode";
}

TEST_F(SavePathTest, ASecondCopyFindsTheProfileInUseUntilTheFirstCloses) {
  const std::string path = File("profile.db");
  PreferenceStore first;
  ASSERT_TRUE(first.Open(path));
  first.SetInt("level", 4);
  ASSERT_TRUE(first.Save());

  // Both stores live in this one process, so the hold has to work between two instances and not
  // merely between two processes.
  PreferenceStore second;
  EXPECT_FALSE(second.Open(path));
  EXPECT_TRUE(second.HeldElsewhere());
  EXPECT_EQ(Log::Count("[Prefs] " + path + " is in use: the game is already running"), 1u);
  second.SetInt("level", 9);
  EXPECT_FALSE(second.Save()) << "the second copy never writes the profile";

  first.Close();
  EXPECT_TRUE(second.Open(path));
  EXPECT_FALSE(second.HeldElsewhere());
  // The refused store can be used for a new attempt, and a successful Open replaces what it held
  // in memory: the result is the 4 saved by the first copy, not the 9 set while the profile was in
  // use.
  EXPECT_EQ(second.GetInt("level"), 4);
}
