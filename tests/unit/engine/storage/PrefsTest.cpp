/*
 * Covers the static Prefs calls, which work on one store shared by the whole process, and the
 * function that derives the default file path from the environment. Values set through Prefs stay
 * in memory until Save, Close or the opening of another file writes them out, and the tests reopen
 * a path to see what reached it.
 */
#include "engine/storage/Prefs.h"

#include <cstdlib>
#include <optional>

#include "StorageTestSupport.h"

using engine::Prefs;
using storagetest::StorageTest;

class PrefsTest : public StorageTest {
 protected:
  void TearDown() override {
    // The shared store would otherwise outlive the test and carry its keys into the next one.
    // Close may still write to the open file, so it comes before the base class's own teardown.
    Prefs::Close();
    StorageTest::TearDown();
  }
};

TEST_F(PrefsTest, WithNoStoreOpenValuesLiveInMemory) {
  EXPECT_FALSE(Prefs::IsPersistent());
  EXPECT_EQ(Prefs::Db(), nullptr);
  Prefs::SetInt("level", 4);
  Prefs::SetFloat("money", 2.5f);
  EXPECT_EQ(Prefs::GetInt("level", 1), 4);
  EXPECT_EQ(Prefs::GetFloat("money"), 2.5f);
  EXPECT_FALSE(Prefs::Save());
  Prefs::DeleteKey("level");
  EXPECT_FALSE(Prefs::HasKey("level"));
}

TEST_F(PrefsTest, CloseSavesWhatIsStillUnsaved) {
  const std::string path = File("profile.db");
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_TRUE(Prefs::IsPersistent());
  EXPECT_NE(Prefs::Db(), nullptr);
  Prefs::SetFloat("money", 120.0f);  // set on every coin change, never flushed by the game
  Prefs::SetInt("level", 3);
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("level", 4);
  Prefs::Close();
  // Close also empties the values in memory, so the 4 read after the next Open has to come from
  // the file.
  EXPECT_FALSE(Prefs::HasKey("level"));

  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_EQ(Prefs::GetInt("level"), 4);
  EXPECT_EQ(Prefs::GetFloat("money"), 120.0f);
  // No Save follows, so the last check on "money" passes only if opening other.db wrote this
  // deletion to the first file.
  Prefs::DeleteAll();
  // Opening another profile saves this one first.
  ASSERT_TRUE(Prefs::Open(File("other.db")));
  EXPECT_FALSE(Prefs::HasKey("money"));
  ASSERT_TRUE(Prefs::Open(path));
  EXPECT_FALSE(Prefs::HasKey("money"));
}

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied because the pointer from getenv may stop being valid once setenv
    // changes the variable. An empty optional records that the variable was not set, which differs
    // from being set to "".
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass string
  // literals.
  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST(DefaultPrefsPath, FollowsTheDataHomeRules) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/data", "/home/p", "/data/gravelmoor/profile.db"},
      {nullptr, "/home/p", "/home/p/.local/share/gravelmoor/profile.db"},
      {"", "/home/p", "/home/p/.local/share/gravelmoor/profile.db"},
      {"relative/data", "/home/p", "/home/p/.local/share/gravelmoor/profile.db"},
  };
  for (const Case& c : cases) {
    // Both guards are destroyed at the end of each pass, so every case starts from the original
    // environment.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::DefaultPrefsPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}
