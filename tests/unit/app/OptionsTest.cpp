/*
 * Parses command lines and checks both sides of the result: the fields of accepted lines, and the
 * full error text of rejected ones. The argument lists start directly with an option, without a
 * program name. Messages are compared word for word, so a change to their wording has to be made
 * in the table here as well.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

app::ParseResult Parse(std::vector<std::string> args) { return app::ParseOptions(args); }

TEST(Options, ReadsEveryOptionOfAHeadlessScriptRun) {
  // The seed is 2^32 - 1, the largest value 32 unsigned bits hold; the table of bad lines refuses
  // the next one up. A leading plus on the seconds is accepted.
  const auto result = Parse({"--headless", "--script", "a.scn", "--seed", "4294967295", "--prefs", "p.db", "--level",
                             "7", "--lang", "CZECH", "--max-seconds", "+12.5", "--size", "640x1136", "--verbose"});
  ASSERT_EQ(result.error, "");
  const app::Options& o = result.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptPath, "a.scn");
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.prefsPath, "p.db");
  EXPECT_EQ(o.level, 7);
  EXPECT_EQ(o.language, "CZECH");
  EXPECT_DOUBLE_EQ(o.maxSeconds, 12.5);
  EXPECT_EQ(o.width, 640);
  EXPECT_EQ(o.height, 1136);
  EXPECT_TRUE(o.verbose);
  EXPECT_FALSE(o.version);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  // The second "--remind" follows --prefs and is taken as its value, not as a flag.
  const auto remind = Parse({"--remind", "--prefs", "--remind", "--verbose"});  // a save named "--remind"
  EXPECT_TRUE(remind.error.empty()) << remind.error;
  EXPECT_TRUE(remind.options.remind);
  EXPECT_EQ(remind.options.prefsPath, "--remind");
  EXPECT_FALSE(Parse({}).options.seedGiven) << "the default seed is not a given one";
}

TEST(Options, RejectsBadLinesWithWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Rows ending in "(see --help)" fail on a single option: unknown, without a value, or out of
  // range, such as 1e999, which overflows a double. The later rows hold well-formed options that
  // conflict or lack a partner.
  const Case cases[] = {
      {{"--fly"}, "unknown option \"--fly\" (see --help)"},
      {{"--seed"}, "option --seed needs a value (see --help)"},
      {{"--seed", "-1"}, "bad value \"-1\" for --seed (see --help)"},
      {{"--seed", "4294967296"}, "bad value \"4294967296\" for --seed (see --help)"},
      {{"--level", "0"}, "bad value \"0\" for --level (see --help)"},
      {{"--lang", ""}, "bad value \"\" for --lang (see --help)"},
      {{"--size", "640"}, "bad value \"640\" for --size (see --help)"},
      {{"--size", "32x960"}, "bad value \"32x960\" for --size (see --help)"},
      {{"--at", "-1"}, "bad value \"-1\" for --at (see --help)"},
      {{"--at", "2s"}, "bad value \"2s\" for --at (see --help)"},
      {{"--max-seconds", "0"}, "bad value \"0\" for --max-seconds (see --help)"},
      {{"--max-seconds", "inf"}, "bad value \"inf\" for --max-seconds (see --help)"},
      {{"--max-seconds", "1e999"}, "bad value \"1e999\" for --max-seconds (see --help)"},
      {{"--replay", "a.rec"}, "--replay needs --headless"},
      {{"--script", "a.scn", "--record", "r.rec"}, "--record records a played session; a script run is not recorded"},
      {{"--script", "a.scn", "--screenshot", "a.png"},
       "--screenshot is for a played session; a script takes its own with the screenshot command"},
      {{"--headless", "--script", "a", "--replay", "b"}, "--script and --replay cannot be used together"},
      {{"--headless", "--record", "r.rec"}, "--record records a window session; it cannot be used with --headless"},
      {{"--remind", "--headless"}, "--remind takes no option but --prefs and --verbose"},
      {{"--prefs", "p.db", "--remind", "--level", "3"}, "--remind takes no option but --prefs and --verbose"},
  };
  // EXPECT lets the remaining rows run after a mismatch. The label is the first argument, so no
  // row may have an empty list.
  for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args.front();
}

}  // namespace
