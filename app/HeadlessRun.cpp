// The plain headless run: boots the real game in virtual time, lets the loading scene hand
// over to the game scene, runs a few seconds of it and prints a one-line summary.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "game/state/GameManager.h"

namespace app {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSecondsInGameScene = 3.0;

struct WarningKind {
  const engine::LogLine* line;
  int count;
};

// The warnings and errors, each text once with how often it came, in the order they first came.
std::vector<WarningKind> WarningKinds() {
  std::vector<WarningKind> kinds;
  for (const engine::LogLine& line : engine::Log::Lines()) {
    if (line.level == engine::LogLevel::Info) continue;
    auto same = std::find_if(kinds.begin(), kinds.end(), [&](const WarningKind& k) {
      return k.line->level == line.level && k.line->text == line.text;
    });
    if (same != kinds.end())
      ++same->count;
    else
      kinds.push_back({&line, 1});
  }
  return kinds;
}

void PrintWarnings(const std::vector<WarningKind>& kinds) {
  for (const WarningKind& kind : kinds) {
    const char* level = kind.line->level == engine::LogLevel::Error ? "error" : "warning";
    if (kind.count > 1)
      std::printf("  %s (%d times): %s\n", level, kind.count, kind.line->text.c_str());
    else
      std::printf("  %s: %s\n", level, kind.line->text.c_str());
  }
}
}  // namespace

int RunHeadless(const Options& options) {
  // Verbose: every line as it comes; otherwise the warnings, once each, after the summary.
  engine::Log::SetEcho(options.verbose);
  // Without --prefs a headless run keeps its preferences in memory: it never touches the save.
  if (options.prefsPath && !engine::Prefs::Open(*options.prefsPath) && engine::Prefs::HeldElsewhere()) {
    std::fprintf(stderr, "gravelmoor: the game is already running with %s\n", options.prefsPath->c_str());
    return 1;
  }
  ApplyGameOptions(options);
  engine::Random::Seed(options.seed);
  int frames = 0;
  int scene = -1;
  {
    engine::Engine engine;
    engine::Input::Install(engine);
    GameSetup setup;
    if (!setup.Boot(engine, false)) {
      std::fprintf(stderr, "gravelmoor: the game could not start; see the log above\n");
      return 1;
    }
    double enteredGame = -1;
    while (engine::Time::UnscaledTime() < options.maxSeconds) {
      engine.Frame(kFrame);
      ++frames;
      scene = engine.Scenes().ActiveScene()->BuildIndex();
      if (scene == 1 && enteredGame < 0) enteredGame = engine::Time::UnscaledTime();
      if (enteredGame >= 0 && engine::Time::UnscaledTime() - enteredGame >= kSecondsInGameScene) break;
    }
    const int level = VellTemplate::GameManager::instance ? VellTemplate::GameManager::instance->level : -1;
    const std::vector<WarningKind> kinds = WarningKinds();
    std::size_t warnings = 0;
    for (const WarningKind& kind : kinds) warnings += static_cast<std::size_t>(kind.count);
    std::printf("gravelmoor: headless run, %d frames, %.2f s of game time, scene %d, level %d, %u live objects, "
                "%zu warnings or errors%s\n",
                frames, engine::Time::GameTime(), scene, level, engine::Object::LiveCount(), warnings,
                warnings > 0 && !options.verbose ? ":" : "");
    if (!options.verbose) PrintWarnings(kinds);
  }
  engine::Prefs::Close();
  return scene == 1 ? 0 : 1;
}

}  // namespace app
