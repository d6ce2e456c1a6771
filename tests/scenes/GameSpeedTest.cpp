// The fast-forward against the game's own pauses, and in a recording played back.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "automation/InputRecorder.h"
#include "automation/ReplayRunner.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "presentation/panels/GamePanel.h"
#include "tests/scenes/GameHarness.h"

namespace {

using scenetest::Game;

// Steps one frame at a time until the object is active or the limit is reached. The limit runs on
// unscaled time, so it still ends the loop if the game pauses. A failed assert here leaves only
// this helper, and the calling test goes on.
void RunUntilShown(Game& game, const std::string& name, double seconds) {
  const double until = engine::Time::UnscaledTime() + seconds;
  while (!game.Shown(name) && engine::Time::UnscaledTime() < until) game.Frames();
  ASSERT_TRUE(game.Shown(name)) << name << " never appeared";
}

TEST(GameSpeed, TheLessonStillPausesTheGameAtThreeTimesAndLetsItGoAtThreeTimes) {
  engine::Prefs::DeleteAll();
  Game game;
  game.Frames(2);
  game.Click("OnPressStart");
  game.Click("OnClick_GameSpeed");
  // The first press gives 2x, the second 3x.
  game.Click("OnClick_GameSpeed");
  ASSERT_EQ(engine::Time::GameSpeed(), 3.0f);
  RunUntilShown(game, "ditchTutorialText", 10);
  const double paused = engine::Time::GameTime();
  ASSERT_FALSE(game.engine->FindComponents<Enemy>().empty());
  const glm::vec3 enemy = game.engine->FindComponents<Enemy>().front()->GetSceneObject().transform.Position();
  // Seconds counts unscaled time, which moves on during the pause; a wait on game time would never
  // end.
  game.Seconds(2);
  EXPECT_EQ(engine::Time::GameTime(), paused);
  EXPECT_EQ(game.engine->FindComponents<Enemy>().front()->GetSceneObject().transform.Position(), enemy);
  EXPECT_EQ(engine::Time::GameSpeed(), 3.0f) << "the pause keeps the player's speed for afterwards";

  // The manager is found by its type name and called by method name, so the test needs no header
  // for it.
  for (engine::Component* c : game.engine->FindComponents<engine::Component>())
    if (c->TypeName() == "TutorialManager") c->Invoke("EndDitchTutorial", {});
  game.Frames();
  const double resumed = engine::Time::GameTime();
  game.Seconds(1);
  // One unscaled second at 3x adds three seconds of game time.
  EXPECT_NEAR(engine::Time::GameTime() - resumed, 3.0, 1e-3);
}

// Records a session with changing speeds and uneven frames, then replays the file in a fresh
// engine and compares the final state hashes.
TEST(GameSpeed, ASessionPlayedAtMixedSpeedsReplaysToItsStateHash) {
  engine::Log::SetEcho(false);
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", 2);
  const std::string path = ::testing::TempDir() + "mixed_speeds.rec";
  std::uint64_t recorded = 0;
  {
    auto engine = std::make_unique<engine::Engine>();
    engine::Input::Install(*engine);
    engine::Input::SetWindowSize({540, 960});
    engine::Random::Seed(5);
    automation::InputRecorder recorder;
    // The recorder gets the same seed, 5, that the random generator was just given.
    ASSERT_TRUE(recorder.Start(path, 5, true));
    scenetest::LevelGameHost host;
    ASSERT_TRUE(host.Boot(*engine, true));
    int frame = 0;
    const auto step = [&](int frames) {
      for (int i = 0; i < frames; ++i, ++frame) {
        // Frame 0 and each seventh after it last 25 ms, the others about 16.7 ms. The counter runs
        // on across calls to step, so the pattern does not restart, and engine and recorder get
        // the same dt.
        const float dt = frame % 7 == 0 ? 1.0f / 40 : 1.0f / 60;  // a window's uneven frames
        engine->Frame(dt);
        recorder.EndFrame(dt);
      }
    };
    // Does the harness's press and release through step, so that both frames reach the recorder as
    // well.
    const auto click = [&](const std::string& name) {
      const automation::ClickTarget target = automation::GameBridge::FindClickTarget(*engine, name);
      ASSERT_TRUE(target.ok) << name << ": " << target.reason;
      engine::Input::QueuePointer({engine::PointerPhase::Down, 1, target.screen});
      step(1);
      engine::Input::QueuePointer({engine::PointerPhase::Up, 1, target.screen});
      step(1);
    };
    step(2);
    click("OnPressStart");
    step(120);
    // The labels are those expected after each press. The session ends at 2x, so the speed of 1
    // checked after the replay cannot be a leftover.
    for (const char* speed : {"2x", "3x", "1x", "2x"}) {
      click("OnClick_GameSpeed");
      step(150);
      EXPECT_EQ(engine->FindComponents<VellTemplate::GamePanel>().front()->gameSpeedText->text,
                std::string(1, speed[0]) + "\u00D7");
    }
    std::ostringstream out;
    recorded = recorder.Close(out).value_or(0);
    engine.reset();
    engine::Input::Reset();
  }
  // Clears the stored level 2, so the replay cannot lean on preferences left by the recorded
  // session.
  engine::Prefs::DeleteAll();
  scenetest::LevelGameHost host;
  std::ostringstream out, err;
  const automation::ReplayResult replay = automation::ReplayRunner(host, 600, out, err).RunFile(path);
  EXPECT_EQ(replay.exitCode, 0) << out.str() << err.str();
  EXPECT_EQ(replay.stateHash, recorded);
  EXPECT_EQ(engine::Time::GameSpeed(), 1.0f) << "the replay's scene went with its engine";
  engine::Input::Reset();
}

}  // namespace
