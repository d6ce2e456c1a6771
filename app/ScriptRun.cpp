// The headless automation runs: --script and --replay. The game reaches the automation
// through GameHost below, the one place that knows which scenes make the game.
#include <cstdio>
#include <iostream>

#include "app/Runs.h"
#include "automation/GameHost.h"
#include "automation/ReplayRunner.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace app {
namespace {

class AppGameHost : public automation::GameHost {
 public:
  bool Boot(engine::Engine& engine, bool straightIntoGame) override {
    engine::SceneManager& scenes = engine.Scenes();
    scenes.Register(0, "Boot", [](engine::Scene&) {});
    const int first = straightIntoGame ? 1 : 0;
    if (!scenes.IsRegistered(first)) {
      engine::Log::Error(straightIntoGame ? "This build has no game scene (build index 1) to boot into"
                                          : "This build has no loading scene (build index 0)");
      return false;
    }
    return scenes.LoadSceneNow(first);
  }
};

// Warnings and errors reach stderr; every line stays countable by log.count.
void QuietLog() {
  engine::Log::SetEcho(false);
  engine::Log::SetSink([](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Info) return;
    std::fprintf(stderr, "%s%s\n", line.level == engine::LogLevel::Error ? "error: " : "warning: ", line.text.c_str());
  });
}

}  // namespace

int RunScript(const Options& options) {
  QuietLog();
  // Without --prefs a script works on preferences in memory, never on the player's own file.
  if (options.prefsPath) engine::Prefs::Open(*options.prefsPath);
  AppGameHost host;
  automation::RunnerOptions runner;
  if (options.seedGiven) runner.seed = options.seed;
  runner.maxSeconds = options.maxSeconds;
  int code = automation::ScriptRunner(host, runner, std::cout, std::cerr).RunFile(*options.scriptPath).exitCode;
  engine::Prefs::Close();
  return code;
}

int RunReplay(const Options& options) {
  QuietLog();
  if (options.prefsPath)
    std::fprintf(stderr, "gravelmoor: a replay starts from the preferences in the recording; --prefs is ignored\n");
  AppGameHost host;
  return automation::ReplayRunner(host, options.maxSeconds, std::cout, std::cerr).RunFile(*options.replayPath).exitCode;
}

}  // namespace app
