// The automation runs: --script (headless, or watched in a window) and --replay. The game
// reaches the automation through GameSetup, the one place that knows which scenes make the game.
#include <cstdio>
#include <iostream>
#include <optional>
#include <utility>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "app/ScriptWindow.h"
#include "automation/ReplayRunner.h"
#include "automation/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace app {
namespace {

// Warnings and errors reach stderr (every line with --verbose); every line stays countable by
// log.count.
void QuietLog(bool verbose) {
  if (verbose) return;
  engine::Log::SetEcho(false);
  engine::Log::SetSink([](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Info) return;
    std::fprintf(stderr, "%s%s\n", line.level == engine::LogLevel::Error ? "error: " : "warning: ", line.text.c_str());
  });
}

}  // namespace

int RunScript(const Options& options) {
  std::optional<ScriptWindow> window;
  if (!options.headless) {
    int exitCode = 0;
    auto opened = GameWindow::Open(options, false, exitCode);
    if (!opened) return exitCode;
    window.emplace(std::move(*opened));
    engine::Audio::UseBackend(engine::AudioBackendKind::OpenAL);
  }
  QuietLog(options.verbose);
  // Without --prefs a script works on preferences in memory, never on the player's own file.
  // A profile another copy of the game holds is not used: the log line says it is running.
  if (options.prefsPath && !engine::Prefs::Open(*options.prefsPath) && engine::Prefs::HeldElsewhere()) return 1;
  ApplyGameOptions(options);
  GameSetup host;
  automation::RunnerOptions runner;
  if (options.seedGiven) runner.seed = options.seed;
  runner.maxSeconds = options.maxSeconds;
  if (window) runner.view = &*window;
  int code = automation::ScriptRunner(host, runner, std::cout, std::cerr).RunFile(*options.scriptPath).exitCode;
  engine::Prefs::Close();
  return code;
}

int RunReplay(const Options& options) {
  QuietLog(options.verbose);
  if (options.prefsPath)
    std::fprintf(stderr, "gravelmoor: a replay starts from the preferences in the recording; --prefs is ignored\n");
  ApplyGameOptions(options);
  GameSetup host;
  return automation::ReplayRunner(host, options.maxSeconds, std::cout, std::cerr).RunFile(*options.replayPath).exitCode;
}

}  // namespace app
