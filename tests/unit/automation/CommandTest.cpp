/*
 * Checks the way from script text to commands: Script::Parse splits the text into lines,
 * CommandParser::Parse turns one line into a Command or an error, and MatchBlocks then links each
 * repeat with its end. Single commands go through ParseOne, and Good adds the demand that there is
 * no error. Blocks runs whole scripts. Failures are checked by line, by the word at fault and by
 * part of the message.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/text/CommandParser.h"

namespace {

using automation::Command;
using automation::CommandKind;
using automation::CommandParser;
using automation::Script;

// For texts of exactly one line. The checks are EXPECT because ASSERT cannot be used in a function
// that returns a value; at(0) then throws if there is no line, instead of reading past the end.
automation::CommandResult ParseOne(const std::string& text) {
  Script script = Script::Parse(text);
  EXPECT_FALSE(script.error);
  EXPECT_EQ(script.lines.size(), 1u);
  return CommandParser::Parse(script.lines.at(0));
}

Command Good(const std::string& text) {
  auto result = ParseOne(text);
  // The message is read only when the check fails, which is when an error exists.
  EXPECT_FALSE(result.error) << text << ": " << result.error->message;
  return result.command;
}

TEST(CommandParser, ReadsEveryCommand) {
  // This is 2^32 - 1, the largest seed accepted; the table of faults below has the next number
  // refused.
  EXPECT_EQ(Good("seed 4294967295").count, 4294967295LL);
  Command pref = Good("pref set \"level\" -3");
  EXPECT_EQ(pref.kind, CommandKind::PrefSet);
  EXPECT_EQ(pref.name, "level");
  // Plain set takes whole numbers, negative ones included. A fraction needs setf, and \"pref set
  // level 1.5\" is an error.
  EXPECT_EQ(pref.number, -3);
  EXPECT_EQ(Good("pref setf money 2.5").number, 2.5);
  EXPECT_EQ(Good("pref clear").kind, CommandKind::PrefClear);
  EXPECT_FALSE(Good("boot").bootGame);
  EXPECT_TRUE(Good("boot game").bootGame);
  // Zero is a valid count here, while -1 is refused.
  EXPECT_EQ(Good("frames 0").count, 0);
  EXPECT_EQ(Good("wait 1.5").number, 1.5);
  Command click = Good("click \"MainPanel.levelText\"");
  EXPECT_EQ(click.kind, CommandKind::Click);
  EXPECT_EQ(click.name, "MainPanel.levelText");
  Command press = Good("press 1080 0");
  EXPECT_EQ(press.kind, CommandKind::Press);
  // The canvas edge itself is allowed: x = 1080 passes, while 2000 is outside.
  EXPECT_EQ(press.x, 1080);
  EXPECT_EQ(Good("move 1.5 1920").y, 1920);
  EXPECT_EQ(Good("release").kind, CommandKind::Release);
  Command world = Good("press-world -3 12.5");
  // World commands take either two coordinates or an instance such as Ditch[3]; atInstance tells
  // which of the two sets of fields holds the target.
  EXPECT_FALSE(world.atInstance);
  EXPECT_EQ(world.y, 12.5f);
  Command atDitch = Good("move-world Ditch[3]");
  EXPECT_EQ(atDitch.kind, CommandKind::MoveWorld);
  EXPECT_TRUE(atDitch.atInstance);
  EXPECT_EQ(atDitch.instance.className, "Ditch");
  EXPECT_EQ(atDitch.instance.index, 3);
  EXPECT_EQ(Good("key F3").name, "F3");
  EXPECT_EQ(Good("dump LevelManager").name, "LevelManager");
  // The class name is optional for dump, and leaving it out gives an empty name rather than an
  // error.
  EXPECT_EQ(Good("dump").name, "");
  // Quotes keep a path with a space together as one word and are not part of the name.
  EXPECT_EQ(Good("screenshot \"shots/full ditch.png\"").name, "shots/full ditch.png");
  EXPECT_EQ(Good("repeat 1000000").count, 1000000);
  EXPECT_EQ(Good("end").kind, CommandKind::End);
}

// Parses a whole script the way the runner does, then pairs its blocks.
std::optional<automation::TextError> Blocks(const std::string& text, std::vector<Command>& commands) {
  // Commands are appended, and partners are positions in this vector, so callers start with an
  // empty one. Errors from parsing single lines are dropped here; only the pairing is under test.
  for (const auto& line : Script::Parse(text).lines) commands.push_back(CommandParser::Parse(line).command);
  return CommandParser::MatchBlocks(commands);
}

TEST(CommandParser, PairsNestedRepeatBlocks) {
  std::vector<Command> commands;
  ASSERT_FALSE(Blocks("repeat 2\nframes 1\nrepeat 0\nend\nend\n", commands));
  // The commands are numbered 0 repeat, 1 frames, 2 repeat, 3 end, 4 end. An end closes the latest
  // open repeat, so 3 pairs with 2 and 4 with 0, and the link is stored on both sides. A repeat of
  // 0 is paired like the others.
  EXPECT_EQ(commands[0].partner, 4u);
  EXPECT_EQ(commands[4].partner, 0u);
  EXPECT_EQ(commands[2].partner, 3u);
  EXPECT_EQ(commands[3].partner, 2u);

  struct Case {
    std::string text;
    int line;
    std::string message;
  } faults[] = {
      {"frames 1\nend\n", 2, "end without a repeat"},
      {"repeat 2\nrepeat 3\nend\n", 1, "repeat without its end"},
      {"repeat 2\nend\nend\n", 3, "end without a repeat"},
  };
  for (const Case& c : faults) {
    std::vector<Command> parsed;
    auto error = Blocks(c.text, parsed);
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    // Position 0 means the message must begin with this text, but more may follow it.
    EXPECT_EQ(error->message.find(c.message), 0u) << c.text << ": " << error->message;
  }
}

TEST(CommandParser, ReadsCallArguments) {
  Command call = Good("call Guard[2].SetTarget 3 -1.5 \"two words\" true word");
  EXPECT_EQ(call.instance.className, "Guard");
  EXPECT_EQ(call.instance.index, 2);
  EXPECT_EQ(call.instance.member, "SetTarget");
  ASSERT_EQ(call.args.size(), 5u);
  // std::get throws when the variant holds another type, so these lines check the type as well as
  // the value: numbers become double, a bare true becomes bool, and other words stay text.
  EXPECT_EQ(std::get<double>(call.args[0]), 3);
  EXPECT_EQ(std::get<double>(call.args[1]), -1.5);
  EXPECT_EQ(std::get<std::string>(call.args[2]), "two words");
  EXPECT_EQ(std::get<bool>(call.args[3]), true);
  EXPECT_EQ(std::get<std::string>(call.args[4]), "word");
  EXPECT_TRUE(Good("call LevelManager.StartGame").args.empty());
  EXPECT_EQ(std::get<std::string>(Good("call A.B \"true\"").args[0]), "true");  // quoted: a text
}

TEST(CommandParser, SplitsUntilFromItsTimeout) {
  // The timeout and the trailing comment are both cut off, and the expression keeps its inner
  // spaces but none at its end.
  Command until = Good("until count(Enemy) > 3 within 2.5   # soon");
  EXPECT_EQ(until.expression.source, "count(Enemy) > 3");
  EXPECT_EQ(until.number, 2.5);
  Command plain = Good("until LevelManager._isGameEnded");
  // Without a within part the default timeout applies, so number is filled in either way.
  EXPECT_EQ(plain.number, CommandParser::kDefaultWithin);
  Command quoted = Good("until Hud.text == \"within\" within 1");  // the quoted word is a value
  EXPECT_EQ(quoted.expression.source, "Hud.text == \"within\"");
  EXPECT_EQ(Good("expect a.b==\"x y\"").expression.source, "a.b==\"x y\"");
}

TEST(CommandParser, NamesTheWordAtFault) {
  struct Case {
    std::string text, word, message;
  } cases[] = {
      {"frmaes 10", "frmaes", "unknown command \"frmaes\""},
      {"\"boot\"", "boot", "unknown command"},
      {"frames ten", "ten", "whole number"},
      {"frames -1", "-1", "whole number"},
      {"frames 1 2", "2", "too many words"},
      {"seed 4294967296", "4294967296", "seed needs"},
      {"seed", "seed", "missing a word"},
      {"pref get level", "get", "set, setf or clear"},
      {"pref set level 1.5", "1.5", "whole number"},
      {"pref setf money lots", "lots", "needs a number"},
      {"pref clear now", "now", "no more words"},
      {"boot menu", "menu", "only the word game"},
      {"wait -1", "-1", "at least 0"},
      {"wait nan", "nan", "seconds must be"},
      {"until time > 1 within 0", "0", "above 0"},
      {"until", "until", "needs an expression"},
      {"expect time = 1", "=", "use =="},
      {"print", "print", "needs an expression"},
      {"press 10", "press", "missing a word"},
      {"press 2000 10", "2000", "outside the 1080 x 1920 canvas"},
      {"move 10 y", "y", "two numbers"},
      {"release now", "now", "too many words"},
      {"press-world Ditch[x]", "Ditch[x]", "X Z or Class[i]"},
      {"press-world 1 inf", "inf", "two numbers"},
      {"key Spacebar", "Spacebar", "unknown key"},
      {"call LevelManager", "LevelManager", "Class.Method"},
      {"call Level.Manager.Start", "Level.Manager.Start", "Class.Method"},
      {"dump Level-Manager", "Level-Manager", "class name"},
      {"click", "click", "missing a word"},
      {"screenshot shot.jpg", "shot.jpg", "must end in .png"},
      {"screenshot", "screenshot", "missing a word"},
      {"repeat", "repeat", "missing a word"},
      {"repeat -1", "-1", "from 0 to 1000000"},
      {"repeat 1000001", "1000001", "from 0 to 1000000"},
      {"end 2", "2", "too many words"},
  };
  // When a word is missing there is none to point at, so the command word itself is named, as in
  // \"seed\". Quotes are not part of the reported word, and a quoted \"boot\" is no command.
  for (const Case& c : cases) {
    auto result = ParseOne(c.text);
    ASSERT_TRUE(result.error) << c.text;
    EXPECT_EQ(result.error->line, 1);
    // The word must match exactly, while the message only has to contain the expected part, so its
    // wording can grow around it.
    EXPECT_EQ(result.error->word, c.word) << c.text;
    EXPECT_NE(result.error->message.find(c.message), std::string::npos) << c.text << ": " << result.error->message;
  }
}

}  // namespace
