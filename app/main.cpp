// gravelmoor: the game's entry point. Parses the command line and starts the chosen run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Runs.h"
#include "game/state/LoadingSceneManager.h"
#include "services/BuildInfo.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "gravelmoor: %s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  // Help and version are answered before the language is checked, so a wrong --lang beside --help
  // still prints the usage and exits 0.
  if (options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", BuildInfo::Describe().c_str());
    return 0;
  }
  // Checked here, before a run starts, so that a wrong name ends with exit code 2, as a parse
  // error does.
  if (options.language && !LoadingSceneManager::TableNamed(*options.language)) {
    std::fprintf(stderr, "gravelmoor: unknown language \"%s\" for --lang; the languages are %s\n",
                 options.language->c_str(), LoadingSceneManager::TableNames().c_str());
    return 2;
  }
  // The first match wins, so the order matters: --headless with --script goes to RunScript, which
  // reads the headless flag itself, and RunHeadless gets what no earlier test took.
  if (options.remind) return app::RunRemind(options);
  if (options.artSheetPath) return app::RunArtSheet(options);
  if (options.botPolicy) return app::RunBot(options);
  if (options.scriptPath) return app::RunScript(options);
  if (options.replayPath) return app::RunReplay(options);
  if (options.headless) return app::RunHeadless(options);
  return app::RunWindow(options);
}
