// The balance run: --headless --bot POLICY. One bot plays the campaign from level 1, one CSV
// line a level on stdout (BalanceRecorder's header first); tools/balance runs many at once.
#include <cstdio>
#include <iostream>

#include "app/BalanceRecorder.h"
#include "app/GameSetup.h"
#include "app/Runs.h"
#include "automation/BotCampaign.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace app {

int RunBot(const Options& options) {
  // The log's warnings go to stderr; stdout is the CSV's alone.
  engine::Log::SetEcho(false);
  engine::Log::SetSink([verbose = options.verbose](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Info && !verbose) return;
    std::fprintf(stderr, "%s\n", line.text.c_str());
  });
  // A fresh player: preferences in memory, never the player's own save.
  engine::Prefs::DeleteAll();
  ApplyGameOptions(options);
  automation::BotCampaignOptions campaign;
  campaign.policy = *automation::BotPolicyNamed(*options.botPolicy);
  campaign.seed = options.seed;
  campaign.lastLevel = options.botLevels;
  campaign.attempts = options.botAttempts;
  std::cout << BalanceRecorder::Header() << std::endl;
  BalanceRecorder recorder(std::cout, *options.botPolicy, options.seed);
  GameSetup host;
  automation::BotCampaign bot(host, campaign, recorder);
  const int code = bot.Run();
  std::fprintf(stderr, "gravelmoor: the %s bot (seed %u) stopped at level %d\n", options.botPolicy->c_str(),
               options.seed, bot.Reached());
  return code;
}

}  // namespace app
