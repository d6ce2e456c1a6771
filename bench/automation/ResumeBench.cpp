// What continuing a level costs at start-up: a two-minute session of level 2 (taps on the HUD,
// ditches dug along the way, the guard shooting) saved in the resume log, brought back by
// replaying it headless to its last check.
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>

#include "automation/GameBridge.h"
#include "automation/GameHost.h"
#include "automation/InputRecorder.h"
#include "automation/LevelResume.h"
#include "automation/ResumeLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/state/LevelManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

namespace {

constexpr float kFrame = 1.0f / 60;
// 120 s at 60 frames a second: 7200 frames.
constexpr int kLevelFrames = 120 * 60;
constexpr int kLevel = 2;

// The recorded session boots through this class, and the resume is handed one too, so both have
// the same scenes to start from.
class GameHost : public automation::GameHost {
 public:
  bool Boot(engine::Engine& engine, bool straightIntoGame) override {
    engine.Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
    engine.Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
    return engine.Scenes().LoadSceneNow(straightIntoGame ? kGameSceneIndex : kLoadingSceneIndex);
  }
};

struct Session {
  std::unique_ptr<engine::Engine> engine;
  automation::InputRecorder recorder;

  // All of the session's time passes through here. The recorder is told after each engine frame,
  // with the same step, so the recording stays in line with the frames played.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine->Frame(kFrame);
      recorder.EndFrame(kFrame);
    }
  }
  // Down and up are queued with at least one frame between them, so no frame sees both. A tap
  // takes held + 1 frames: 2 by default, 4 for a dig.
  void Tap(glm::vec2 screen, int held = 1) {
    engine::Input::QueuePointer({engine::PointerPhase::Down, 1, screen});
    Frames(held);
    engine::Input::QueuePointer({engine::PointerPhase::Up, 1, screen});
    Frames(1);
  }
  // A button that cannot be clicked is passed over without a frame being run.
  void Click(const std::string& name) {
    const automation::ClickTarget target = automation::GameBridge::FindClickTarget(*engine, name);
    if (target.ok) Tap(target.screen);
  }
  // Aims at a point on the ground plane, y = 0; if it has no screen position, nothing is tapped.
  void Dig(float x, float z) {
    glm::vec2 screen;
    std::string reason;
    if (automation::GameBridge::WorldToScreen({x, 0, z}, screen, reason)) Tap(screen, 3);
  }
};

// Plays the level from the loading scene, as a window run does, into the save at `path`.
void SaveTwoMinutes(const std::string& path) {
  engine::Prefs::Open(path);
  // Starts from empty preferences, so the level number is the only one set before the session.
  engine::Prefs::DeleteAll();
  engine::Prefs::SetInt("level", kLevel);
  engine::Prefs::Save();
  // Declared before the session because the recorder's callback holds a reference to it, and
  // locals are destroyed in reverse order.
  automation::ResumeLog log;
  log.Begin();
  Session session;
  session.engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*session.engine);
  engine::Input::SetWindowSize({540, 960});
  // The same seed goes to the recorder below; a recording naming another would replay differently.
  engine::Random::Seed(3);
  session.recorder.Start([&log](std::string_view text) { log.Append(text); }, 3);
  session.recorder.SetCheckInterval(1);
  GameHost host;
  host.Boot(*session.engine, false);
  while (session.engine->Scenes().ActiveScene()->BuildIndex() != kGameSceneIndex) session.Frames(1);
  session.Frames(10);
  session.Click("OnClick_ExitUnlockedEnemyPanel");  // a new enemy is announced before the level
  session.Frames(30);
  session.Click("OnPressStart");
  log.SetLevel(kLevel);
  // Counted from here so that loading and the panel do not eat into the two minutes.
  const std::int64_t start = engine::Time::FrameCount();
  // A round takes 900 to 906 frames depending on which taps land, so the loop ends after 8 rounds,
  // slightly past 7200.
  for (int round = 0; engine::Time::FrameCount() - start < kLevelFrames; ++round) {
    if (round % 3 == 0) session.Click("OnClick_ActivateDitch");
    // x cycles through -2.8, 0 and 2.8 and z through 13.6, 10.8, 8 and 5.2, so the spots repeat
    // only after 12 rounds.
    session.Dig(-2.8f + 2.8f * static_cast<float>(round % 3), 13.6f - 2.8f * static_cast<float>(round % 4));
    session.Frames(900);  // a ditch each 15 s, the guard doing most of the work
  }
  // The checkpoint comes before the commit so that the session's final state is part of what is
  // saved.
  session.recorder.Checkpoint();
  log.Commit();
  session.recorder.Close();
  session.engine.reset();
  engine::Input::Reset();
}

// The session is played and saved once, before timing. Every iteration then resumes that save with
// a fresh log, and the counters report the last iteration.
void BM_ResumeATwoMinuteLevel(benchmark::State& state) {
  engine::Log::SetEcho(false);
  const std::string path = (std::filesystem::temp_directory_path() / "gm-resume-bench.db").string();
  std::filesystem::remove(path);
  SaveTwoMinutes(path);
  GameHost host;
  std::int64_t frames = 0;
  int kills = 0;
  bool ended = true;
  for (auto _ : state) {
    automation::ResumeLog log;
    const auto saved = log.Find();
    if (!saved) {
      state.SkipWithError("no saved level");
      // SkipWithError does not leave the loop by itself; the break also lets the cleanup below
      // run.
      break;
    }
    auto engine = automation::LevelResume::Resume(host, log, *saved);
    if (!engine) {
      state.SkipWithError("the saved level did not resume");
      break;
    }
    frames = engine::Time::FrameCount();
    // Read while `engine` is still alive; it is destroyed at the end of each iteration, inside the
    // timed part.
    const VellTemplate::LevelManager* level = VellTemplate::LevelManager::instance;
    // -1 tells a missing level apart from one without kills.
    kills = level ? level->KilledEnemyAmount() : -1;
    ended = !level || level->IsGameEnded();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["kills"] = kills;
  state.counters["ended"] = ended;
  engine::Prefs::Close();
  std::filesystem::remove(path);
}
BENCHMARK(BM_ResumeATwoMinuteLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
