// The game's own tables under assets/Localization.
#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "LocalizationFixture.h"

namespace {

// Each name serves three ways: as the table's file name, as the argument of SetLanguage and as the
// folder inside that table's FilePath value. English is left out because it is the reference the
// others are compared with.
const char* const kLanguages[] = {"FRENCH", "GERMAN", "ITALIAN", "SPANISH", "RUSSIAN", "POLISH", "CZECH"};

// Words that are the same in some languages on purpose: loanwords.
const std::set<std::string> kSameInSomeLanguages = {"BOSS", "ZOMBIE", "ROBOT", "POWER-UP", "OBSTACLE"};

// Keys the game's code looks up by name.
const char* const kKeysTheCodeUses[] = {"LEVEL", "ON",      "OFF",   "SPEED", "TAP & HOLD TO CONTROL", "ZOMBIE",
                                        "SOLDIER", "ROBOT", "DARTH VADER", "FilePath", "LOADING"};

class TablesTest : public ::testing::Test {
 protected:
  // The root is the source tree's own assets folder, not a scratch folder, so these tests read the
  // real tables and must not write there.
  void SetUp() override {
    engine::Resources::SetRoot(GM_SOURCE_DIR "/assets");
    TeskLocalization::ResetForTests();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    TeskLocalization::ResetForTests();
    engine::Resources::SetRoot("");
  }

  // The result is a vector of its own, so the English entries a test holds stay valid while
  // further languages are loaded over the shared static table.
  static std::vector<std::pair<std::string, std::string>> Load(const std::string& language) {
    TeskLocalization::SetLanguage(language);
    EXPECT_TRUE(TeskLocalization::localizationLoaded) << language;
    return TeskLocalization::Entries();
  }
};

}  // namespace

TEST_F(TablesTest, EnglishHasEveryKeyTheCodeLooksUp) {
  const auto english = Load("ENGLISH");
  for (const char* key : kKeysTheCodeUses)
    EXPECT_TRUE(std::any_of(english.begin(), english.end(), [&](const auto& e) { return e.first == key; })) << key;
  // "Lokalizasyon" is the first word of the warning logged for a repeated key, and the log was
  // emptied in SetUp, so the count covers this one load.
  EXPECT_EQ(engine::Log::Count("Lokalizasyon"), 0u) << "no duplicate keys";
}

TEST_F(TablesTest, EveryTableTranslatesEveryEnglishKeyAndNothingElse) {
  const auto english = Load("ENGLISH");
  for (const char* language : kLanguages) {
    // Without clearing here, a duplicate in one table would also be counted against every language
    // after it.
    engine::Log::Clear();
    const auto table = Load(language);
    EXPECT_EQ(engine::Log::Count("Lokalizasyon"), 0u) << language << ": duplicate keys";
    // This has to stop the test rather than just record a failure: the loop below indexes the
    // English entries by the position in this table, and a longer table would read past their end.
    ASSERT_EQ(table.size(), english.size()) << language;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const auto& [key, value] = table[i];
      EXPECT_EQ(key, english[i].first) << language << ": keys in the English order";
      EXPECT_FALSE(value.empty()) << language << ": " << key;
      EXPECT_EQ(value.find('\r'), std::string::npos) << language << ": " << key;
      if (key == "FilePath") {
        EXPECT_EQ(value, "Localized/" + std::string(language) + "/");
      } else if (!kSameInSomeLanguages.count(key)) {
        EXPECT_NE(value, key) << language << ": " << key << " is not translated";
        // The English text can differ from its key, as it must for DARTH VADER, so a table that
        // copied the English text would pass the check against the key alone.
        EXPECT_NE(value, english[i].second) << language << ": " << key << " is the English text";
      }
    }
  }
}

// The fifth kind keeps its key, which is someone else's character's name; what the player reads is
// the game's own name for it, in every language.
TEST_F(TablesTest, TheDarkLordIsShownByAGameOwnNameInEveryLanguage) {
  const char* const kCharactersName[] = {"DARTH", "VADER", "VADOR", "FENER", "\u0414\u0410\u0420\u0422", "\u0412\u0415\u0419\u0414\u0415\u0420"};
  std::vector<std::string> languages(std::begin(kLanguages), std::end(kLanguages));
  languages.push_back("ENGLISH");
  for (const std::string& language : languages) {
    const auto table = Load(language);
    const auto entry = std::find_if(table.begin(), table.end(), [](const auto& e) { return e.first == "DARTH VADER"; });
    ASSERT_NE(entry, table.end()) << language;
    // The search is for a case-sensitive substring, so one of these words fails the test even
    // inside a longer name.
    for (const char* word : kCharactersName)
      EXPECT_EQ(entry->second.find(word), std::string::npos) << language << ": \"" << entry->second << "\"";
  }
}
