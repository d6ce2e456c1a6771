#pragma once
// Options: the command line of `gravelmoor`, parsed once in main().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool demo = false;
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  bool verbose = false;  // every log line as it happens, not only the warnings at the end
  bool remind = false;   // post the reminders that came due, then exit
  int width = 540;
  int height = 960;
  std::uint32_t seed = 1;
  bool seedGiven = false;
  double maxSeconds = 600;
  std::optional<int> level;  // plays this level without touching the saved one
  std::optional<std::string> language;
  std::optional<std::string> ads;  // "offline" or "house"; none: house in a window, scripted otherwise
  std::optional<std::string> prefsPath;
  std::optional<std::string> scriptPath;
  std::optional<std::string> recordPath;
  std::optional<std::string> replayPath;
  std::optional<std::string> screenshotPath;
  double screenshotAt = 0;
  std::optional<std::string> artSheetPath;
  std::optional<std::string> botPolicy;  // --bot: a balance bot plays the campaign
  int botLevels = 40;                    // --levels: the bot's last level
  int botAttempts = 3;                   // --attempts: tries of one level before the bot stops
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was good
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
