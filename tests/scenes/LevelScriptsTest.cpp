// Runs the level-flow automation scripts against this build's scenes, the way the game binary
// runs them with --headless --script.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "automation/ScriptRunner.h"
#include "tests/scenes/GameHarness.h"

namespace {

std::vector<std::filesystem::path> LevelScripts() {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(GM_LEVEL_SCRIPTS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("level_") && entry.path().extension() == ".scn") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(LevelScripts, EveryLevelScriptPasses) {
  const auto scripts = LevelScripts();
  ASSERT_FALSE(scripts.empty()) << "no level_*.scn in " << GM_LEVEL_SCRIPTS_DIR;
  for (const auto& path : scripts) {
    engine::Log::SetEcho(false);
    engine::Prefs::DeleteAll();
    VellTemplate::GameManager::sceneLevel.reset();
    scenetest::LevelGameHost host;
    std::ostringstream out, err;
    const automation::RunResult result = automation::ScriptRunner(host, {}, out, err).RunFile(path.string());
    EXPECT_EQ(result.exitCode, 0) << path.filename() << "\n" << out.str() << err.str();
    EXPECT_GT(result.passed, 0) << path.filename();
    EXPECT_EQ(result.failed, 0) << path.filename();
    engine::Input::Reset();
  }
}

}  // namespace
