// Runs the level-flow automation scripts against this build's scenes, the way the game binary
// runs them with --headless --script.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "automation/ScriptRunner.h"
#include "engine/ui/Button.h"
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

// The all-buttons script (run by ctest in the release and the sanitizer builds) taps every button
// of the game scene; a button added later and left out of it fails here.
TEST(LevelScripts, TheAllButtonsScriptTapsEveryButton) {
  std::ifstream file(std::filesystem::path(GM_LEVEL_SCRIPTS_DIR) / "all_buttons.scn");
  ASSERT_TRUE(file) << "no all_buttons.scn in " << GM_LEVEL_SCRIPTS_DIR;
  std::set<std::string> clicked;
  for (std::string line; std::getline(file, line);)
    if (line.starts_with("click ")) clicked.insert(line.substr(6));
  engine::Prefs::DeleteAll();
  scenetest::Game game;
  game.Frames(2);
  const auto buttons = game.engine->FindComponents<engine::ui::Button>(true);
  ASSERT_GT(buttons.size(), 20u);
  for (const engine::ui::Button* button : buttons) {
    const std::string& name = button->GetSceneObject().Name();
    EXPECT_TRUE(clicked.count(name)) << "all_buttons.scn never taps \"" << name << "\"";
  }
}
