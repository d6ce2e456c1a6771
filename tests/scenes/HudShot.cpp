// hud_shot: renders the game scene in a window and writes one PNG, to look at the HUD screens
// under a virtual display:  xvfb-run -s "-screen 0 1080x1920x24" hud_shot start.png start [level]
// Screens: start, play, won, lost, settings, rateus, newenemy, newpowerup, upgrade.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiBatcher.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "presentation/hud/UIManager.h"
#include "scenes/GameScene.h"
#include "scenes/LoadingScene.h"

namespace {

// Advances the game by a fixed 1/60 s a frame whatever the real time taken, so 0.2 seconds is
// about 12 frames. It stops early once PumpEvents returns false.
void Run(engine::Engine& engine, engine::SdlWindow& window, double seconds) {
  const double until = engine::Time::UnscaledTime() + seconds;
  while (engine::Time::UnscaledTime() < until && window.PumpEvents()) engine.Frame(1.0f / 60);
}

// Brings the loaded scene to the named screen by calling the managers directly, without presses.
// "start", or a name not listed here, matches nothing and leaves the start screen as it is.
void Drive(const std::string& screen) {
  auto* level = VellTemplate::LevelManager::instance;
  auto* ui = VellTemplate::UIManager::_uiManager;
  if (screen == "play" || screen == "won" || screen == "lost" || screen == "newenemy" || screen == "newpowerup")
    level->StartGame();
  // These three names do exactly the same thing: they win the level. Which panel ends up in the
  // picture therefore depends on the level given on the command line.
  if (screen == "won" || screen == "newenemy" || screen == "newpowerup")
    for (int i = 0; i < level->levelData->requiredEnemyAmount; ++i) level->IncreaseKilledEnemyAmount();
  // Twelve kills show partial progress, for example 12 of the 50 that level 1 requires.
  if (screen == "play")
    for (int i = 0; i < 12; ++i) level->IncreaseKilledEnemyAmount();
  if (screen == "lost") level->Fail();
  if (screen == "settings") ui->OnClick_SettingsButton();
  if (screen == "rateus") ui->ActivateRateUsPopup();
  if (screen == "upgrade") ui->ActivateUpgradePopup(120);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: hud_shot OUT.png [screen] [level]\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string screen = argc > 2 ? argv[2] : "start";
  // Has to be stored before the scene is loaded, because the scene takes its level from the
  // preferences.
  engine::Prefs::SetInt("level", argc > 3 ? std::atoi(argv[3]) : 1);
  std::string error;
  engine::Engine engine;
  engine::Input::Install(engine);
  engine::WindowSettings settings;
  settings.size = {540, 960};
  auto window = engine::SdlWindow::Open(settings, error);
  // The comma expression prints the message and then returns 1; exit code 2 is kept for wrong
  // usage.
  if (!window) return std::fprintf(stderr, "hud_shot: %s\n", error.c_str()), 1;
  // The renderer is created after the window because GL calls need the context that comes with it.
  auto gl = engine::GlRenderer::Create(error);
  if (!gl) return std::fprintf(stderr, "hud_shot: %s\n", error.c_str()), 1;
  engine::RenderCollector collector;
  engine::SceneDrawList list;
  engine::DrawList2D ui;
  // Runs in the render stage of each frame. The world is collected first and the UI batched into
  // the same list after it, then the list is drawn once.
  engine.AddHook(engine::Stage::Render, [&](float) {
    collector.Collect(engine.Service<engine::RenderWorld>(), engine.Service<engine::RenderSettings>(),
                      engine::Camera::Main(), list);
    // The UI list is reused between frames, so without this the last frame's items would pile up.
    ui.Clear();
    engine.Service<engine::ui::UiSystem>().BuildDrawList(ui);
    engine::UiBatcher::Build(ui, list);
    // Passes the size in pixels and the window's own size separately, as the two differ on
    // high-density displays.
    gl->Render(list, window->DrawableSize(), glm::vec2(window->Size()));
  });
  engine.Scenes().Register(kLoadingSceneIndex, "Loading", BuildLoadingScene);
  engine.Scenes().Register(kGameSceneIndex, "Game", [](engine::Scene& s) { BuildGameScene(s); });
  engine.Scenes().LoadSceneNow(kGameSceneIndex);
  // A few frames let the scene's objects start before Drive uses their instances.
  Run(engine, *window, 0.2);
  Drive(screen);
  // The end panel comes up only some two seconds after the last kill, so the winning screens need
  // the longer run; one second does for the others.
  Run(engine, *window, screen == "won" || screen == "newenemy" || screen == "newpowerup" ? 4.0 : 1.0);
  if (!engine::ImageFile::WritePng(gl->ReadPixels(window->DrawableSize()), out, error))
    return std::fprintf(stderr, "hud_shot: %s\n", error.c_str()), 1;
  std::printf("hud_shot: %s written\n", out.c_str());
  return 0;
}
