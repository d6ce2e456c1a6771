/*
 * Records sessions of the small test game and plays them back, expecting the same state hash after
 * every frame. RecordSession is the shared source: it queues input, steps the engine, lets the
 * recorder note the frame and hashes the state. The tests then run the file through ReplayRunner
 * as it is, altered or malformed, and read its exit code: 0 for a replay that ended well, 1 for
 * one that diverged or hit the cap, 2 for a recording that was refused. Preferences and log are
 * shared by the whole process, so tests clear them where old values would matter.
 */
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "automation/InputRecorder.h"
#include "automation/ReplayRunner.h"
#include "automation/StateHash.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "tests/unit/automation/TestGame.h"

namespace {

using automation::ReplayRunner;
using automation::StateHash;

// The hash after each frame, the hash returned on closing, and what the recorder printed as it
// closed.
struct Session {
  std::vector<std::uint64_t> frameHashes;
  std::uint64_t finalHash = 0;
  std::string printed;
};

// A file that cannot be opened gives an empty string, which the comparisons in the tests then
// report.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A window session as the window loop runs it: input between frames, uneven time steps, a
// resize, a click on the HUD in the resized window, and a saved level to start from.
Session RecordSession(const std::string& path) {
  engine::Log::SetEcho(false);
  engine::Prefs::DeleteAll();
  // Set before the recorder starts, so it is written into the recording as "pref level int 3".
  engine::Prefs::SetInt("level", 3);
  Session session;
  {
    // The block ends the engine's life before the preferences are cleared below.
    engine::Engine engine;
    engine::Input::Install(engine);
    engine::Random::Seed(99);
    automation::InputRecorder recorder;
    // The recorder starts before the boot, so the loading scene belongs to the recording too.
    EXPECT_TRUE(recorder.Start(path, 99));
    autotest::TestGameHost host;
    EXPECT_TRUE(host.Boot(engine, false));
    for (int frame = 0; frame < 150; ++frame) {
      // The window shrinks ten frames before the click, and (270, 480) is the middle of the new
      // size. A replay that missed the resize would take the click to another place.
      if (frame == 60) engine::Input::SetWindowSize({540, 960});
      if (frame == 70) engine::Input::QueuePointer({engine::PointerPhase::Down, 1, {270, 480}});
      if (frame == 71) engine::Input::QueuePointer({engine::PointerPhase::Up, 1, {270, 480}});
      // Fractional positions every ninth frame, to show that coordinates survive the trip through
      // text unrounded.
      if (frame % 9 == 0) engine::Input::QueuePointer({engine::PointerPhase::Move, 0, {frame * 3.3f, 100.7f}});
      if (frame == 80) engine::Input::QueueKey(engine::Key::Space, true);
      if (frame == 81) engine::Input::QueueKey(engine::Key::Space, false);
      if (frame == 100) engine::Platform::SetVisible(false);  // minimized: the clock stands still
      if (frame == 112) engine::Platform::SetVisible(true);
      // Every fifth step is twice as long. The replay has to use the recorded steps, because a
      // fixed step would move the game differently.
      const float dt = frame % 5 == 0 ? 1.0f / 30 : 1.0f / 60;
      engine.Frame(dt);
      // EndFrame follows the frame it describes and takes the same step. The hash comes after
      // both, at the same point where the replay's observer takes its own.
      recorder.EndFrame(dt);
      session.frameHashes.push_back(StateHash::Compute(engine));
    }
    engine::Input::QueueKey(engine::Key::A, true);  // after the last frame: never seen
    std::ostringstream out;
    // Closed while the engine still exists, as the final hash is computed from it.
    auto hash = recorder.Close(out);
    EXPECT_TRUE(hash);
    session.finalHash = hash.value_or(0);
    session.printed = out.str();
  }
  engine::Prefs::DeleteAll();  // the replay must bring the saved level back by itself
  return session;
}

TEST(Replay, ReproducesARecordedSessionFrameForFrame) {
  const std::string path = ::testing::TempDir() + "session.rec";
  const Session recorded = RecordSession(path);
  // The hash is printed in the same form that the recording uses, so the two can be compared by
  // eye.
  EXPECT_EQ(recorded.printed, "state hash: " + automation::Recording::HashText(recorded.finalHash) + "\n");
  const std::string text = ReadFile(path);
  // The number in front of an input line is the frame that received it, which here equals the loop
  // counter of RecordSession. The 150 frames therefore close with "end 150".
  EXPECT_NE(text.find("pref level int 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("60 window 540 960\n"), std::string::npos) << text;
  EXPECT_NE(text.find("100 visible 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("112 visible 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("71 up 1 270 480\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nend 150\nhash "), std::string::npos) << text;
  EXPECT_EQ(text.find(" key A "), std::string::npos) << "input after the last frame is dropped";

  autotest::TestGameHost host;
  std::ostringstream out, err;
  // The second argument caps the replay in seconds of game time.
  ReplayRunner replay(host, 600, out, err);
  std::vector<std::uint64_t> replayed;
  // Starting at -1 tells a component that was never found apart from one whose value is 0.
  int count = -1, level = -1, spaces = -1;
  // Called after each replayed frame. The hashes gathered here line up one to one with those of
  // the recording.
  replay.SetFrameObserver([&](engine::Engine& engine) {
    replayed.push_back(StateHash::Compute(engine));
    for (auto* c : engine.FindComponents<autotest::Counter>()) {
      count = c->count;
      level = c->level;
    }
    for (auto* t : engine.FindComponents<autotest::TouchTracker>()) spaces = t->spaces;
  });
  const auto result = replay.RunFile(path);
  EXPECT_EQ(result.exitCode, 0) << out.str() << err.str();
  EXPECT_EQ(result.frames, 150);
  EXPECT_EQ(result.stateHash, recorded.finalHash);
  // Comparing the whole list shows the first frame that went astray, where the final hash alone
  // would only say that something did.
  EXPECT_EQ(replayed, recorded.frameHashes);
  // One click on the button adds 10, so 10 means that it arrived exactly once.
  EXPECT_EQ(count, 10) << "the click in the resized window reached the button";
  EXPECT_EQ(level, 3);
  EXPECT_EQ(spaces, 1);
  EXPECT_NE(out.str().find("state hash: " + automation::Recording::HashText(recorded.finalHash)), std::string::npos);
  EXPECT_NE(out.str().find("the replay ended in the recorded state"), std::string::npos) << out.str();
}

TEST(Replay, NoticesWhenTheStateDiverges) {
  const std::string path = ::testing::TempDir() + "tampered.rec";
  RecordSession(path);
  std::string text = ReadFile(path);
  const std::size_t at = text.find("70 down 1 270 480");
  ASSERT_NE(at, std::string::npos) << text;
  // Both texts are 17 characters long, and only the press moves while the release stays where it
  // was. The recording remains well formed, so the change can show only in the state.
  text.replace(at, 17, "70 down 1 100 100");
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the replay opens it.
  std::ofstream(path) << text;

  autotest::TestGameHost host;
  std::ostringstream out, err;
  const auto result = ReplayRunner(host, 600, out, err).RunFile(path);
  // The recording was readable and was played, hence 1 rather than 2.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(out.str().find("replay diverged: the recording ended with state hash "), std::string::npos) << out.str();
}

TEST(Replay, RejectsABadRecordingByLine) {
  const std::string path = ::testing::TempDir() + "bad.rec";
  std::ofstream(path) << "gravelmoor-recording 1\nseed 1\n3 key A down\n2 key A up\n";
  autotest::TestGameHost host;
  std::ostringstream out, err;
  EXPECT_EQ(ReplayRunner(host, 600, out, err).RunFile(path).exitCode, 2);
  EXPECT_NE(err.str().find(path + ":4: error: frame 2 comes after frame 3"), std::string::npos) << err.str();

  std::ostringstream out2, err2;
  EXPECT_EQ(ReplayRunner(host, 600, out2, err2).RunFile("/nonexistent.rec").exitCode, 2);
  EXPECT_NE(err2.str().find("/nonexistent.rec: error: cannot open the recording"), std::string::npos);
}

TEST(Replay, PlaysACutShortSessionUpToItsLastInputAndHonoursTheCap) {
  automation::Recording recording = automation::Recording::Parse(
      "gravelmoor-recording 1\nseed 1\nboot game\n0 down 1 540 960\n1 up 1 540 960\n");
  ASSERT_FALSE(recording.error);
  autotest::TestGameHost host;
  std::ostringstream out, err;
  int count = -1;
  ReplayRunner replay(host, 600, out, err);
  replay.SetFrameObserver([&](engine::Engine& engine) {
    for (auto* c : engine.FindComponents<autotest::Counter>()) count = c->count;
  });
  // Run takes a recording that is already parsed; the name only labels the messages.
  const auto result = replay.Run(recording, "short.rec");
  EXPECT_EQ(result.exitCode, 0);
  // Without an end line the replay goes on through the last frame that has input. The release is
  // at frame 1, and counting from 0 that makes two frames.
  EXPECT_EQ(result.frames, 2);
  EXPECT_EQ(count, 10);
  EXPECT_NE(err.str().find("short.rec: warning: the recording has no end line"), std::string::npos);

  // Far beyond the cap of one second set below. This recording holds no step lines, so frames last
  // 1/60 s and the replay stops after 60 of them.
  recording.endFrame = 1000000;
  std::ostringstream out2, err2;
  const auto capped = ReplayRunner(host, 1, out2, err2).Run(recording, "long.rec");
  EXPECT_EQ(capped.exitCode, 1);
  EXPECT_EQ(capped.frames, 60);
  EXPECT_NE(out2.str().find("replay stopped at the cap of 1 s"), std::string::npos) << out2.str();
}

TEST(Replay, ARecordingClosedAfterItsEngineIsGoneEndsWithoutAHash) {
  engine::Log::SetEcho(false);
  const std::string path = ::testing::TempDir() + "engine_gone.rec";
  // Declared outside the block so that it outlives the engine it recorded.
  automation::InputRecorder recorder;
  {
    engine::Engine engine;
    engine::Input::Install(engine);
    autotest::TestGameHost host;
    ASSERT_TRUE(host.Boot(engine, true));
    ASSERT_TRUE(recorder.Start(path, 7, true));
    for (int frame = 0; frame < 3; ++frame) {
      engine.Frame(1.0f / 60);
      recorder.EndFrame(1.0f / 60);
    }
  }
  std::ostringstream out;
  // With no engine left there is no state to hash. Close returns nothing and prints nothing, but
  // the file still gets its end line and can be read.
  EXPECT_FALSE(recorder.Close(out));
  EXPECT_EQ(out.str(), "");
  const automation::Recording recording = automation::Recording::Parse(ReadFile(path));
  ASSERT_FALSE(recording.error) << recording.error->message;
  EXPECT_EQ(recording.seed, 7u);
  EXPECT_TRUE(recording.endFrame);
  EXPECT_FALSE(recording.stateHash);
}

TEST(StateHash, WritesItsDescriptionWhenAskedAndSaysSoWhenItCannot) {
  engine::Log::SetEcho(false);
  // Emptied so that the count of the message at the end covers this test alone.
  engine::Log::Clear();
  engine::Engine engine;
  autotest::TestGameHost host;
  ASSERT_TRUE(host.Boot(engine, true));
  const std::string path = ::testing::TempDir() + "state_dump.txt";
  // The environment variable names the file to write, and the last argument lets it replace a
  // value that is already set.
  ASSERT_EQ(setenv("GRAVELMOOR_STATE_DUMP", path.c_str(), 1), 0);
  StateHash::WriteDescriptionIfAsked(engine);
  EXPECT_EQ(ReadFile(path), StateHash::Describe(engine));

  // The folder does not exist, so the write must fail, and that has to show as one line in the
  // log.
  ASSERT_EQ(setenv("GRAVELMOOR_STATE_DUMP", "/nonexistent/folder/state.txt", 1), 0);
  StateHash::WriteDescriptionIfAsked(engine);
  // Taken back because the environment belongs to the whole process and later tests would see it.
  unsetenv("GRAVELMOOR_STATE_DUMP");
  EXPECT_EQ(engine::Log::Count("Cannot write the state description to \"/nonexistent/folder/state.txt\""), 1u);
}

TEST(Replay, LeavesAPreferenceFileThatIsOpenAsItWas) {
  const std::string path = ::testing::TempDir() + "replay_prefs.db";
  // A file left by an earlier run would bring its own values along.
  std::remove(path.c_str());
  ASSERT_TRUE(engine::Prefs::Open(path));
  engine::Prefs::SetInt("level", 5);
  // Level 5 has to reach the file here, since the check at the end reads it back from there.
  ASSERT_TRUE(engine::Prefs::Save());
  const automation::Recording recording =
      automation::Recording::Parse("gravelmoor-recording 1\nseed 1\nboot game\npref level int 3\nend 2\n");
  ASSERT_FALSE(recording.error);
  autotest::TestGameHost host;
  std::ostringstream out, err;
  EXPECT_EQ(ReplayRunner(host, 600, out, err).Run(recording, "prefs.rec").exitCode, 0) << err.str();
  EXPECT_EQ(engine::Prefs::GetInt("level"), 3) << "the replay plays from the recorded preferences";
  // Closed and opened again so that the value below comes from the file and not from memory. The
  // replay played with level 3, and that must not have been written over the saved 5.
  engine::Prefs::Close();

  ASSERT_TRUE(engine::Prefs::Open(path));
  EXPECT_EQ(engine::Prefs::GetInt("level"), 5);
  engine::Prefs::Close();
  // The preferences in memory outlast this test, so they are cleared for those that follow.
  engine::Prefs::DeleteAll();
}

// A game with one run option, "ads" (offline or house), as the real one has: it takes it
// before it boots.
class AdsHost : public autotest::TestGameHost {
 public:
  // What the recorder is given to write into the recording's header.
  std::vector<automation::RecordedOption> RecordedOptions() const override { return {{"ads", "offline"}}; }
  bool ApplyRecordedOption(const automation::RecordedOption& option, std::string& problem) override {
    // Other names go to the base class, which refuses them with the message that the game takes no
    // such option.
    if (option.key != "ads") return TestGameHost::ApplyRecordedOption(option, problem);
    if (option.value != "offline" && option.value != "house") {
      // The reason travels back through the reference, and the replay puts the file and line in
      // front of it.
      problem = "no ad network \"" + option.value + "\"";
      return false;
    }
    applied = option.value;
    // Noted at the moment of the call, since by the end of a replay the game has booted in either
    // case.
    appliedBeforeBoot = !booted;
    return true;
  }
  bool Boot(engine::Engine& engine, bool straightIntoGame) override {
    booted = true;
    return TestGameHost::Boot(engine, straightIntoGame);
  }
  std::string applied;
  bool appliedBeforeBoot = false;
  bool booted = false;
};

TEST(Replay, PlaysWithTheRunOptionsTheSessionWasRecordedWith) {
  const std::string path = ::testing::TempDir() + "options.rec";
  {
    engine::Log::SetEcho(false);
    engine::Prefs::DeleteAll();
    engine::Engine engine;
    engine::Input::Install(engine);
    AdsHost host;
    automation::InputRecorder recorder;
    // Given before Start, because the options stand in the header, right after the boot line.
    recorder.SetOptions(host.RecordedOptions());
    ASSERT_TRUE(recorder.Start(path, 5));
    ASSERT_TRUE(host.Boot(engine, false));
    for (int frame = 0; frame < 10; ++frame) {
      engine.Frame(1.0f / 60);
      recorder.EndFrame(1.0f / 60);
    }
    recorder.Close();
  }
  EXPECT_NE(ReadFile(path).find("boot loading\noption ads offline\n"), std::string::npos) << ReadFile(path);
  // A new host, so the option it ends up with can only have come from the file.
  AdsHost host;
  std::ostringstream out, err;
  EXPECT_EQ(ReplayRunner(host, 600, out, err).RunFile(path).exitCode, 0) << out.str() << err.str();
  EXPECT_EQ(host.applied, "offline");
  EXPECT_TRUE(host.appliedBeforeBoot);
}

// A recording naming a value the game does not know, or an option it does not take, is refused
// at its line before the game boots.
TEST(Replay, RefusesAnOptionTheGameDoesNotKnowByLine) {
  // The option is the fourth line of the file written below, after format, seed and boot, hence
  // the ":4:" in both messages.
  const struct {
    const char* option;
    const char* message;
  } kCases[] = {
      {"option ads premium", ":4: error: no ad network \"premium\""},
      {"option speed fast", ":4: error: this game takes no option \"speed\""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.option);
    const std::string path = ::testing::TempDir() + "unknown_option.rec";
    std::ofstream(path) << "gravelmoor-recording 1\nseed 1\nboot loading\n" << c.option << "\nend 10\n";
    AdsHost host;
    std::ostringstream out, err;
    EXPECT_EQ(ReplayRunner(host, 600, out, err).RunFile(path).exitCode, 2);
    EXPECT_NE(err.str().find(path + c.message), std::string::npos) << err.str();
    // An option is applied before the boot, so a refusal must leave the game unstarted.
    EXPECT_FALSE(host.booted);
  }
}

}  // namespace
