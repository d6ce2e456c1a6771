// The resume log: a session saved into the save database as it is played, brought back to its
// last checked frame, and refused (with one line, the save untouched) when it is damaged.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "automation/InputRecorder.h"
#include "automation/LevelResume.h"
#include "automation/ResumeLog.h"
#include "automation/StateHash.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "tests/support/LogCount.h"
#include "tests/support/ScratchFolder.h"
#include "tests/unit/automation/TestGame.h"

namespace {

using automation::ResumeLog;

// What a resumed run is measured against: the frame count and state hash taken at the committed
// check.
struct Checked {
  std::int64_t frame = 0;
  std::uint64_t hash = 0;
};

// Plays level 3 for 200 frames of uneven steps with clicks, recording into the save's resume
// log with a check each second; the run ends as a kill would: no end, nothing after the commit.
Checked PlaySession(const std::string& save) {
  engine::Log::SetEcho(false);
  EXPECT_TRUE(engine::Prefs::Open(save));
  // The preferences are set before the recorder starts, because it writes the values it finds then
  // into the log. The money of 123.5 is what a resume has to bring back.
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 3);
  engine::Prefs::SetFloat("money", 123.5f);
  engine::Prefs::Save();
  Checked checked;
  // Held by pointer so that it can be destroyed before the input is reset and the save is closed.
  auto engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*engine);
  engine::Random::Seed(11);
  // Declared before the recorder, whose callback keeps a reference to it, so the log outlives its
  // writer.
  ResumeLog log;
  log.Begin();
  automation::InputRecorder recorder;
  // Started before the boot, so the log covers the session from its first frame. The seed given
  // here is the one Random was seeded with above; a replay needs the same one to draw the same
  // numbers.
  EXPECT_TRUE(recorder.Start([&log](std::string_view text) { log.Append(text); }, 11));
  recorder.SetCheckInterval(1);
  autotest::TestGameHost host;
  EXPECT_TRUE(host.Boot(*engine, false));
  // Without a level in play, Find would not offer the session.
  log.SetLevel(3);
  for (int frame = 0; frame < 200; ++frame) {
    // A press at frames 10, 50, 90, 130 and 170, with its release one frame later. The first four
    // clicks fall before the commit at frame 150 and belong to the resumed state; the fifth does
    // not.
    if (frame % 40 == 10) engine::Input::QueuePointer({engine::PointerPhase::Down, 1, {540, 960}});
    if (frame % 40 == 11) engine::Input::QueuePointer({engine::PointerPhase::Up, 1, {540, 960}});
    const float dt = frame % 3 == 0 ? 1.0f / 45 : 1.0f / 60;
    engine->Frame(dt);
    recorder.EndFrame(dt);
    const std::int64_t before = engine::Time::FrameCount();
    // The frame and hash are taken with no frame played before the checkpoint and the commit, so
    // they describe the very state that is saved. Frames 151 to 199 are appended to the log but
    // not committed.
    if (frame == 150) {
      checked = {before, automation::StateHash::Compute(*engine)};
      recorder.Checkpoint();
      log.Commit();
    }
  }
  engine.reset();  // killed: what came after the commit at frame 150 is lost
  engine::Input::Reset();
  engine::Prefs::Close();
  return checked;
}

class LevelResumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::MakeScratchFolder("resume");
    save = (folder / "profile.db").string();
    checked = PlaySession(save);
    // PlaySession closed the save, so it is opened again here: the log is looked up in the save
    // that is open.
    ASSERT_TRUE(engine::Prefs::Open(save));
  }
  void TearDown() override {
    engine::Input::Reset();
    // Closed before the folder is removed, since the database file lies inside it.
    engine::Prefs::Close();
    std::filesystem::remove_all(folder);
  }
  // Damages the log through the open database. A failed assertion here leaves only this helper,
  // though the test is still marked as failed.
  void Change(const char* sql) {
    engine::Database* db = engine::Prefs::Db();
    ASSERT_TRUE(db && db->Execute(sql)) << (db ? db->ErrorText() : "no database");
  }

  std::filesystem::path folder;
  std::string save;
  Checked checked;
};

TEST_F(LevelResumeTest, BringsTheSessionBackToItsLastCommittedCheckAndGoesOnFromThere) {
  ResumeLog log;
  // The log object is new and Begin has not been called on it: Find reads what the killed session
  // left in the save.
  const auto saved = log.Find();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->level, 3);
  engine::Prefs::SetFloat("money", 999);  // bought after the commit: the resumed state has 123.5
  autotest::TestGameHost host;
  auto engine = automation::LevelResume::Resume(host, log, *saved);
  ASSERT_TRUE(engine);
  EXPECT_EQ(engine::Time::FrameCount(), checked.frame);
  EXPECT_EQ(automation::StateHash::Compute(*engine), checked.hash);
  EXPECT_EQ(engine::Prefs::GetFloat("money"), 123.5f);
  // After the replay the preferences must be tied to the file again, or later changes would be
  // lost.
  EXPECT_TRUE(engine::Prefs::IsPersistent());
  EXPECT_EQ(log.Session(), saved->session) << "the run's log goes on in the saved session";

  // What the run writes next follows the checked frame, and a later resume replays it too.
  automation::InputRecorder recorder;
  // Continue rather than Start, since the log already holds the beginning of the session and must
  // not receive a second one.
  ASSERT_TRUE(recorder.Continue([&log](std::string_view text) { log.Append(text); }));
  for (int frame = 0; frame < 30; ++frame) {
    engine->Frame(1.0f / 60);
    recorder.EndFrame(1.0f / 60);
  }
  // The checkpoint has to be in the log before the commit below, as a resume goes back to the last
  // committed check. The hash is taken while the engine still exists.
  recorder.Checkpoint();
  const std::uint64_t later = automation::StateHash::Compute(*engine);
  recorder.Close();
  log.Commit();
  engine.reset();
  ResumeLog next;
  // Passing the session keeps it; Begin without one would drop the sessions saved before it.
  next.Begin(saved->session);
  const auto again = next.Find();
  ASSERT_TRUE(again);
  auto resumed = automation::LevelResume::Resume(host, next, *again);
  ASSERT_TRUE(resumed);
  // Only the 30 frames played since the resume are added. The uncommitted frames of the first run
  // do not come back.
  EXPECT_EQ(engine::Time::FrameCount(), checked.frame + 30);
  EXPECT_EQ(automation::StateHash::Compute(*resumed), later);
}

// The three cases fail at different depths. The first cuts 30 characters off the newest row, the
// second puts a letter where a number belongs, and the third moves the clicks from (540, 960) to
// (10, 10), which still reads well but leads to another state, so only the hash check can notice
// it.
TEST_F(LevelResumeTest, ADamagedLogIsDroppedWithOneLineAndTheSaveKeepsItsValues) {
  const struct {
    const char* name;
    const char* damage;
    const char* line;
  } cases[] = {
      {"cut in the middle of a record",
       "UPDATE resume_log SET text = substr(text, 1, length(text) - 30) WHERE id = (SELECT max(id) FROM resume_log)",
       "is cut off in the middle of a record"},
      {"a record that makes no sense", "UPDATE resume_log SET text = replace(text, ' down 1 ', ' down x ')",
       "is damaged at its line"},
      {"another state at the check",
       "UPDATE resume_log SET text = replace(text, ' down 1 540 960', ' down 1 10 10')",
       "does not replay to its recorded state at frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is rebuilt by hand for each case, because the damage and the dropped log of one
    // case must not reach the next.
    TearDown();
    SetUp();
    Change(c.damage);
    ResumeLog log;
    const auto saved = log.Find();
    ASSERT_TRUE(saved);
    // Emptied just before the resume, so the warnings counted below come from it alone.
    engine::Log::Clear();
    autotest::TestGameHost host;
    EXPECT_FALSE(automation::LevelResume::Resume(host, log, *saved));
    // The total and the matching count are both one: the expected line appears, and no other
    // warning beside it.
    EXPECT_EQ(testsupport::Warnings(), 1u);
    EXPECT_EQ(testsupport::Warnings(std::string("Resume: the saved game of level 3 ") + c.line), 1u);
    // The third case fails after the game has been running, so the refused engine must be gone as
    // well.
    EXPECT_FALSE(engine::Engine::Exists());
    EXPECT_FALSE(log.Find()) << "the damaged log is gone";
    EXPECT_TRUE(engine::Prefs::IsPersistent());
    EXPECT_EQ(engine::Prefs::GetInt("level"), 3);
    EXPECT_EQ(engine::Prefs::GetFloat("money"), 123.5f);
  }
}

TEST(ResumeLog, OffersOnlyASessionWithALevelInPlayAndKeepsNothingWithoutASave) {
  engine::Log::SetEcho(false);
  const auto folder = testsupport::MakeScratchFolder("resume-log");
  ASSERT_TRUE(engine::Prefs::Open((folder / "profile.db").string()));
  ResumeLog first;
  first.Begin();
  // The least a recording begins with: its format line, its seed and how it boots.
  first.Append("gravelmoor-recording 1\nseed 1\nboot loading\n");
  first.SetLevel(2);
  ASSERT_TRUE(first.Commit());
  ResumeLog second;
  // Joins the first log's session without dropping it, so this object sees whatever the first one
  // commits.
  second.Begin(first.Session());
  ASSERT_TRUE(second.Find());
  EXPECT_EQ(second.Find()->level, 2);
  first.SetLevel(0);  // the level ended
  ASSERT_TRUE(first.Commit());
  EXPECT_FALSE(second.Find());
  ResumeLog third;
  third.Begin();  // the sessions before it go
  EXPECT_FALSE(third.Find());
  engine::Prefs::Close();
  // With no save open there is nowhere to keep a log. Begin and SetLevel may still be called, but
  // Commit reports false and Find gives nothing.
  ResumeLog memoryOnly;
  memoryOnly.Begin();
  memoryOnly.SetLevel(1);
  EXPECT_FALSE(memoryOnly.Commit());
  EXPECT_FALSE(memoryOnly.Find());
  std::filesystem::remove_all(folder);
}

}  // namespace
