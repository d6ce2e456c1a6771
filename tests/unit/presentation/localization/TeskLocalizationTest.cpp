/*
 * Checks how the text of a language table becomes ordered key and value pairs, and what a lookup
 * gives when the key, the table or its text is missing. A test writes a file into the scratch
 * folder, has SetLanguage load it, then reads the result back through Get or Entries. The
 * localization state is static and shared by all tests, so the fixture resets it around each one,
 * and a loop over cases has to renew what it relies on itself. Warnings are part of the behaviour,
 * so their exact number is checked too.
 */
#include "presentation/localization/TeskLocalization.h"

#include <optional>

#include "LocalizationFixture.h"

namespace {

// The text stops at the open bracket because the key and a closing bracket follow it in the log,
// as in "(SEND)".
constexpr const char* kDuplicateWarning = "Lokalizasyon yüklenirken aynı Key' lere sahip değerler bulundu (";
constexpr const char* kNotLoaded = "[Localization] Localization hasn't been loaded yet.";

class TeskLocalizationTest : public localizationtest::LocalizationTest {
 protected:
  // The value stored for `key`, or nullopt when the table has no such key (looked up without
  // the warning that Get logs).
  static std::optional<std::string> Value(const std::string& key) {
    for (const auto& [k, v] : TeskLocalization::Entries())
      if (k == key) return v;
    return std::nullopt;
  }
};

}  // namespace

TEST_F(TeskLocalizationTest, LookupBeforeAnyLanguageGivesTheKeyAndSaysNothingIsLoaded) {
  // This is the language name in force after a reset; having a name does not mean that a table was
  // loaded.
  EXPECT_EQ(TeskLocalization::language(), "Example");
  EXPECT_EQ(TeskLocalization::Get("LEVEL"), "LEVEL");
  EXPECT_EQ(engine::Log::Count(kNotLoaded), 1u);
}

TEST_F(TeskLocalizationTest, EntryLinesSplitAtTheFirstSpacedEqualsSign) {
  struct Case {
    const char* line;
    const char* key;
    // No value means the line made no entry at all, which differs from an empty string: "EMPTY = "
    // does make an entry, with empty text.
    std::optional<std::string> value;
  };
  // The separator is exactly space, equals sign, space. "T = X = Y = X" gives the pieces T, X, Y
  // and X: the value grows from "X" to "X = Y", and the last X is kept because it equals neither
  // the key nor that joined value. " PADDED  = " gives one of its two spaces to the separator, so
  // the key keeps the other. In the TWO LINES case the file holds a backslash and an n, which
  // loading turns into a line break.
  const Case cases[] = {
      {"TITLE = A = B", "TITLE", "A = B"},
      {"A = B = A", "A", "B"},  // a later piece equal to the key is dropped
      {"A = B = B", "A", "B"},  // ... and one equal to the value so far
      {"T = X = Y = X", "T", "X = Y = X"},  // compared with the joined value, not the first piece
      {"KEY=VALUE", "KEY=VALUE", std::nullopt},
      {"KEY =VALUE", "KEY", std::nullopt},
      {"TWO LINES = FIRST\\nSECOND", "TWO LINES", "FIRST\nSECOND"},
      {"EMPTY = ", "EMPTY", ""},
      {" PADDED  = kept as is ", " PADDED ", "kept as is "},
      {"a comment line", "a comment line", std::nullopt},
  };
  for (const Case& c : cases) {
    // Every case reuses the table name TEST, so the reset makes each one start with nothing
    // loaded.
    TeskLocalization::ResetForTests();
    WriteTable("TEST", std::string(c.line) + "\n");
    TeskLocalization::SetLanguage("TEST");
    // The flag is set even for lines that yield no entry, so it tells that a table was read, not
    // that it holds keys.
    ASSERT_TRUE(TeskLocalization::localizationLoaded);
    EXPECT_EQ(Value(c.key), c.value) << c.line;
  }
}

TEST_F(TeskLocalizationTest, KeysAreCaseSensitiveAndAMissingOneShowsItselfWithAWarning) {
  WriteTable("TEST", "LEVEL = NIVEAU\n");
  TeskLocalization::SetLanguage("TEST");
  EXPECT_EQ(TeskLocalization::Get("LEVEL"), "NIVEAU");
  EXPECT_EQ(TeskLocalization::Get("level"), "level");
  EXPECT_EQ(engine::Log::Count("[Localization] Could not find the key level"), 1u);
}

TEST_F(TeskLocalizationTest, CarriageReturnLineFeedsLeaveTheCarriageReturnInTheValue) {
  // The file is written in binary mode, so both characters of each line ending reach the loader.
  // Only the line feed ends a line, and the last line counts without one.
  WriteTable("TEST", "ON = AN\r\nOFF = AUS\r\nLAST = ENDE");
  TeskLocalization::SetLanguage("TEST");
  EXPECT_EQ(TeskLocalization::Get("ON"), "AN\r");
  EXPECT_EQ(TeskLocalization::Get("OFF"), "AUS\r");
  EXPECT_EQ(TeskLocalization::Get("LAST"), "ENDE");
}

TEST_F(TeskLocalizationTest, ADuplicateKeyKeepsItsFirstValueAndIsReported) {
  WriteTable("TEST", "SEND = ENVOYER\nSEND = EXPEDIER\nSEND = POSTER\n");
  TeskLocalization::SetLanguage("TEST");
  EXPECT_EQ(TeskLocalization::Get("SEND"), "ENVOYER");
  // Three lines share the key: the first is stored, and the second and third each log a warning,
  // which makes two.
  EXPECT_EQ(engine::Log::Count(std::string(kDuplicateWarning) + "SEND)"), 2u);
  EXPECT_EQ(TeskLocalization::Entries().size(), 1u);
}

TEST_F(TeskLocalizationTest, AMissingTableLeavesNothingLoaded) {
  WriteTable("TEST", "LEVEL = NIVEAU\n");
  TeskLocalization::SetLanguage("TEST");
  // A table is loaded first, so that the failed load has something to discard; otherwise the old
  // NIVEAU would still show under the new language name.
  TeskLocalization::SetLanguage("KLINGON");
  EXPECT_EQ(TeskLocalization::language(), "KLINGON");
  EXPECT_FALSE(TeskLocalization::localizationLoaded);
  EXPECT_TRUE(TeskLocalization::Entries().empty()) << "the earlier table is gone";
  EXPECT_EQ(TeskLocalization::Get("LEVEL"), "LEVEL");
  EXPECT_EQ(engine::Log::Count(kNotLoaded), 1u);
}

TEST_F(TeskLocalizationTest, SetReplacesAValueInItsPlaceOrAddsItLast) {
  WriteTable("TEST", "A = 1\nB = 2\nC = 3\n");
  TeskLocalization::SetLanguage("TEST");
  TeskLocalization::Set("B", "two");
  TeskLocalization::Set("D", "4");
  // Comparing whole vectors checks the order as well: B stays between A and C, and D goes to the
  // end.
  const std::vector<std::pair<std::string, std::string>> expected = {{"A", "1"}, {"B", "two"}, {"C", "3"}, {"D", "4"}};
  EXPECT_EQ(TeskLocalization::Entries(), expected);
}

TEST_F(TeskLocalizationTest, SetBeforeAnyTableLoadsTheCurrentOneFirst) {
  WriteTable("TEST", "A = 1\n");
  // Assigning the field only names the language, whereas SetLanguage also reads its table. Set
  // therefore has to load TEST before it adds B, or A would be missing afterwards.
  TeskLocalization::currentLanguage = "TEST";
  TeskLocalization::Set("B", "2");
  EXPECT_TRUE(TeskLocalization::localizationLoaded);
  EXPECT_EQ(TeskLocalization::Get("A"), "1");
  EXPECT_EQ(TeskLocalization::Get("B"), "2");
}

TEST_F(TeskLocalizationTest, AByteOrderMarkDoesNotHideTheFirstKey) {
  // The three bytes are the UTF-8 byte order mark. The last escape ends there only because L is
  // not a hexadecimal digit; a key starting with A to F directly after it would be taken into the
  // escape.
  WriteTable("TEST", "\xEF\xBB\xBFLEVEL = NIVEAU\n");
  TeskLocalization::SetLanguage("TEST");
  EXPECT_EQ(TeskLocalization::Get("LEVEL"), "NIVEAU");
}

// An empty or binary table gave one nameless warning per text on screen; now it is one line that
// names the file, and the English table stands in (or, failing that, the keys show quietly).
TEST_F(TeskLocalizationTest, AnEmptyOrBinaryTableIsReportedOnceByFileAndEnglishStandsIn) {
  struct Case {
    const char* what;
    // A std::string with a given length is needed because the binary case contains a zero byte,
    // where a plain literal would be cut off. Its 12 bytes are the 8 characters of "LEVEL = " and
    // 4 raw ones.
    std::string text;
    const char* problem;
  };
  const Case cases[] = {
      {"empty", "", "holds no \"KEY = text\" lines"},
      {"no entries", "just words\n", "holds no \"KEY = text\" lines"},
      {"binary", std::string("LEVEL = \0\x01\xff\xfe", 12), "is not a text file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::Clear();
    // The English table is written anew for each case, since the second half of the previous pass
    // replaced it with the broken text.
    WriteTable("ENGLISH", "LEVEL = LEVEL ONE\n");
    WriteTable("FRENCH", c.text);
    TeskLocalization::SetLanguage("FRENCH");
    EXPECT_EQ(TeskLocalization::Get("LEVEL"), "LEVEL ONE");
    // Counting all lines, not just the expected one, shows that neither the fallback nor the
    // lookup adds a message of its own.
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(engine::Log::Count("[Localization] assets/Localization/FRENCH.txt " + std::string(c.problem) +
                                 "; the English texts are shown instead"),
              1u);

    engine::Log::Clear();
    // With the English table itself broken there is nothing left to stand in, so lookups return
    // their keys without logging anything more.
    WriteTable("ENGLISH", c.text);
    TeskLocalization::SetLanguage("ENGLISH");
    for (const char* key : {"LEVEL", "TAP TO START", "SPEED"}) EXPECT_EQ(TeskLocalization::Get(key), key);
    EXPECT_EQ(engine::Log::Lines().size(), 1u) << "one line, not one per text";
    EXPECT_EQ(engine::Log::Count("assets/Localization/ENGLISH.txt " + std::string(c.problem) + "; the texts show their keys"),
              1u);
  }
}
