/*
 * Checks the text format of a recorded input session in both directions. One test builds a text
 * with the writer functions of Recording, parses it and compares the values, one reads a session
 * that stops without an end, and one goes through malformed texts and the line each is blamed on.
 * The format is ordered: a header with the seed and boot, then options and preferences, then input
 * by rising frame, then the end and its hash. Nothing here plays a recording.
 */
#include <string>

#include <gtest/gtest.h>

#include "automation/text/Recording.h"

namespace {

using automation::RecordedLine;
using automation::RecordKind;
using automation::Recording;

TEST(Recording, WritesAndReadsBackEveryLineExactly) {
  // The seed lies above 2147483647, the largest signed 32-bit number, so reading it back proves
  // that it is treated as unsigned.
  std::string text = Recording::HeaderText(4000000000u, true);
  text += Recording::OptionText({"ads", "offline"});
  text += Recording::PrefText({"level", false, 7, 0});
  // 0.1 has no exact binary form. The text must carry enough digits to give back the same float,
  // since a replay that is off by the last bit can drift.
  text += Recording::PrefText({"money", true, 0, 0.1f});
  RecordedLine window;
  window.kind = RecordKind::Window;
  window.width = 540;
  window.height = 960;
  // No kind is set: a fresh RecordedLine is a pointer line.
  RecordedLine down;
  down.frame = 3;
  // One coordinate with many digits and one very small, to catch a writer that rounds to a fixed
  // number of decimals.
  down.pointer = {engine::PointerPhase::Down, 1, {270.123456f, 1e-7f}};
  RecordedLine up = down;
  up.pointer.phase = engine::PointerPhase::Up;
  RecordedLine key;
  key.frame = 3;
  key.kind = RecordKind::Key;
  key.key = {engine::Key::F12, true};
  RecordedLine step;
  step.frame = 9;
  step.kind = RecordKind::Step;
  step.step = 1.0f / 30.0f;
  RecordedLine hidden;
  hidden.frame = 9;
  hidden.kind = RecordKind::Visibility;
  hidden.visible = false;
  for (const RecordedLine& line : {window, down, up, key, step, hidden}) text += Recording::LineText(line);
  // Frames count from 0, so input at frame 9 needs an end of at least 10. The hash begins with a
  // zero byte because the reader wants 16 digits, and leading zeros must not be dropped by the
  // writer.
  text += Recording::EndText(10, 0x00ab00cd00ef0012ull);

  Recording r = Recording::Parse(text);
  ASSERT_FALSE(r.error) << r.error->line << ": " << r.error->message;
  EXPECT_EQ(r.seed, 4000000000u);
  EXPECT_TRUE(r.bootGame);
  ASSERT_EQ(r.options.size(), 1u);
  EXPECT_EQ(r.options[0].key, "ads");
  EXPECT_EQ(r.options[0].value, "offline");
  EXPECT_EQ(r.options[0].line, 4);
  ASSERT_EQ(r.prefs.size(), 2u);
  EXPECT_EQ(r.prefs[0].intValue, 7);
  EXPECT_EQ(r.prefs[1].floatValue, 0.1f);
  ASSERT_EQ(r.lines.size(), 6u);
  EXPECT_EQ(r.lines[0].width, 540);
  EXPECT_EQ(r.lines[1].pointer.position.x, 270.123456f);
  EXPECT_EQ(r.lines[1].pointer.position.y, 1e-7f);
  EXPECT_EQ(r.lines[1].pointer.pointerId, 1);
  EXPECT_EQ(r.lines[2].pointer.phase, engine::PointerPhase::Up);
  EXPECT_EQ(r.lines[3].key.key, engine::Key::F12);
  EXPECT_TRUE(r.lines[3].key.down);
  EXPECT_EQ(r.lines[4].step, 1.0f / 30.0f);
  EXPECT_EQ(r.lines[5].kind, RecordKind::Visibility);
  EXPECT_FALSE(r.lines[5].visible);
  EXPECT_EQ(r.endFrame, 10);
  EXPECT_EQ(r.stateHash, 0x00ab00cd00ef0012ull);
}

TEST(Recording, ACutShortSessionHasNoEnd) {
  // Notes and blank lines are skipped, even ahead of the format line. With no boot line the
  // session starts at the loading scene.
  Recording r = Recording::Parse("# saved by hand\ngravelmoor-recording 1\nseed 5\n\n2 key A down\n");
  ASSERT_FALSE(r.error) << r.error->message;
  EXPECT_FALSE(r.bootGame);
  EXPECT_FALSE(r.endFrame);
  EXPECT_FALSE(r.stateHash);
  EXPECT_EQ(r.lines.size(), 1u);
}

TEST(Recording, NamesTheLineAtFault) {
  const std::string head = "gravelmoor-recording 1\nseed 1\n";
  struct Case {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"", 0, "empty"},
      {"hello 1\n", 1, "first line must be"},
      {"gravelmoor-recording 2\n", 1, "version 2 is not readable"},
      {"gravelmoor-recording 1\n", 0, "no seed"},
      {"gravelmoor-recording 1\n0 down 1 2 3\n", 2, "expected \"seed N\""},
      {head + "boot menu\n", 3, "boot loading"},
      {head + "pref level int x\n", 3, "bad preference value"},
      {head + "boot game\noption ads\n", 4, "expected \"option NAME VALUE\""},
      {head + "boot game\noption ads house\npref level int 2\noption ads offline\n", 6, "named twice"},
      {head + "0 down 1 2\n", 3, "bad down line"},
      {head + "0 down 1 2 inf\n", 3, "bad down line"},
      {head + "0 key Hyper down\n", 3, "bad key line"},
      {head + "0 window 0 960\n", 3, "bad window line"},
      {head + "0 dt -1\n", 3, "bad dt line"},
      {head + "0 visible yes\n", 3, "bad visible line"},
      {head + "0 jump 1\n", 3, "unknown event \"jump\""},
      {head + "5 key A down\n4 key A up\n", 4, "may not go back"},
      {head + "x key A down\n", 3, "frame number"},
      {head + "5 key A down\nend 5\n", 4, "has input for frame 6"},
      {head + "end 5\n6 key A down\n", 4, "only the hash line"},
      {head + "hash 0123456789abcdef\n", 3, "must follow the end"},
      {head + "end 5\nhash 12345\n", 4, "16 hex digits"},
      {head + "end 5\nhash 0123456789abcdeg\n", 4, "16 hex digits"},
      {head + "end 5\nhash 0123456789abcdef\nend 6\n", 5, "nothing may follow"},
      {head + "0 down 1 2 3" + std::string(5000, ' ') + "4\n", 3, "too long"},
      {std::string("gravelmoor-recording 1\n\0\x01", 25), 2, "not a text file"},
  };
  for (const Case& c : cases) {
    Recording r = Recording::Parse(c.text);
    // The text is shortened for the failure message, as one case holds 5000 spaces.
    ASSERT_TRUE(r.error) << c.text.substr(0, 60);
    EXPECT_EQ(r.error->line, c.line) << c.text.substr(0, 60);
    EXPECT_NE(r.error->message.find(c.message), std::string::npos) << r.error->message;
  }
}

}  // namespace
