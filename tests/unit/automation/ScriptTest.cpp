/*
 * Checks how script text is cut into lines and words, and which error comes back when it can't be.
 * The tests call Script::Parse on literal text and look either at the words and line data or at
 * the error's line and message. WordsOf flattens a parsed script to plain strings, so the
 * splitting cases can be held in one table.
 */
#include <string>

#include <gtest/gtest.h>

#include "automation/text/Script.h"

namespace {

using automation::Script;

// A parse error is reported with EXPECT, since ASSERT can't be used in a function that returns a
// value. Quoted words get a "(q)" suffix, so an empty quoted word shows up as "(q)" instead of
// vanishing.
std::vector<std::string> WordsOf(const std::string& text) {
  Script script = Script::Parse(text);
  EXPECT_FALSE(script.error) << script.error->message;
  std::vector<std::string> words;
  for (const auto& line : script.lines)
    for (const auto& w : line.words) words.push_back(w.text + (w.quoted ? "(q)" : ""));
  return words;
}

TEST(Script, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"frames 10", {"frames", "10"}},
      {"  click\t\"Main Panel\"  # a comment", {"click", "Main Panel(q)"}},
      {"print \"say \\\"hi\\\" \\\\ now\"", {"print", "say \"hi\" \\ now(q)"}},
      {"expect log.count(\"Level start\") == 1", {"expect", "log.count(\"Level start\")", "==", "1"}},
      {"expect a == \"#not a comment\"", {"expect", "a", "==", "#not a comment(q)"}},
      {"\xEF\xBB\xBF" "boot\r\nframes 1\r\n", {"boot", "frames", "1"}},
      {"# only a comment\n\n   \n", {}},
      {"pref set \"\" 1", {"pref", "set", "(q)", "1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordsOf(c.text), c.words) << c.text;
}

TEST(Script, KeepsLineNumbersAndTheTextBeforeTheComment) {
  Script script = Script::Parse("boot\n\n# note\nexpect time > 0   # why\n");
  ASSERT_EQ(script.lines.size(), 2u);
  EXPECT_EQ(script.lines[1].number, 4);
  EXPECT_EQ(script.lines[1].text, "expect time > 0");
  // Offsets are zero-based: "expect " takes 0 to 6, so "time" begins at 7.
  EXPECT_EQ(script.lines[1].words[1].begin, 7u);
}

TEST(Script, ReportsFaultsWithTheirLine) {
  // The text with a NUL byte passes its length, 15, because a plain literal would end at the NUL.
  struct Case {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"boot\nclick \"Start\n", 2, "never closed"},
      {std::string("boot\nfr\0ames 1\n", 15), 2, "not a text file"},
      {"boot\nprint \"\xC3\x28\"\n", 2, "not UTF-8"},
      {"print \"\xED\xA0\x80\"", 1, "not UTF-8"},  // an encoded surrogate
      {"boot\n" + std::string(Script::kMaxLineLength + 1, 'x'), 2, "longer than"},
  };
  for (const Case& c : cases) {
    Script script = Script::Parse(c.text);
    // Printing is cut to 30 characters because one case is a line longer than kMaxLineLength.
    ASSERT_TRUE(script.error) << c.text.substr(0, 30);
    EXPECT_EQ(script.error->line, c.line);
    EXPECT_NE(script.error->message.find(c.message), std::string::npos) << script.error->message;
  }
}

TEST(Script, SurvivesPathologicalInput) {
  // Quotes upon quotes: one pass, no nesting.
  Script quotes = Script::Parse("print " + std::string(60001, '"'));
  ASSERT_TRUE(quotes.error);
  EXPECT_NE(quotes.error->message.find("never closed"), std::string::npos);
  // An even count closes every quote. The whole run still makes one word after "print", as
  // touching quotes don't split it.
  Script even = Script::Parse("print " + std::string(60000, '"'));
  ASSERT_FALSE(even.error);
  EXPECT_EQ(even.lines[0].words.size(), 2u);

  Script huge = Script::Parse(std::string(Script::kMaxSize + 1, 'a'));
  ASSERT_TRUE(huge.error);
  EXPECT_EQ(huge.error->line, 0);
}

}  // namespace
