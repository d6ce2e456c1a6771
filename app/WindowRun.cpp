// The desktop run: a window, the renderer, sound, and frames at the target frame rate with
// the real delta. F11 toggles full screen, F12 writes a screenshot; --screenshot FILE --at S
// writes one at that game time and exits.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/DebugOverlay.h"
#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "app/Runs.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "automation/InputRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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

namespace app {
namespace {

constexpr float kMaxDelta = 0.1f;              // a stall (a dragged window) must not fling the game ahead
constexpr double kScreenshotGraceSeconds = 30;  // real time past --at before a paused game is shot anyway

// The draw list is built and drawn inside the engine's render stage: objects destroyed this
// frame are still whole there, and gone once the frame ends.
class WindowRenderer {
 public:
  WindowRenderer(engine::Engine& engine, engine::SdlWindow& window, engine::GlRenderer& gl)
      : _engine(engine), _window(window), _gl(gl) {
    _hook = engine.AddHook(engine::Stage::Render, [this](float) { Draw(); });
  }
  ~WindowRenderer() { _engine.RemoveHook(_hook); }

  bool Screenshot(const std::string& path, std::string& error) {
    return engine::ImageFile::WritePng(_gl.ReadPixels(_window.DrawableSize()), path, error);
  }

 private:
  void Draw() {
    _collector.Collect(_engine.Service<engine::RenderWorld>(), _engine.Service<engine::RenderSettings>(),
                       engine::Camera::Main(), _list);
    _ui.Clear();
    _engine.Service<engine::ui::UiSystem>().BuildDrawList(_ui);
    engine::UiBatcher::Build(_ui, _list);
    _gl.Render(_list, _window.DrawableSize(), glm::vec2(_window.Size()));
  }

  engine::Engine& _engine;
  engine::SdlWindow& _window;
  engine::GlRenderer& _gl;
  engine::RenderCollector _collector;
  engine::SceneDrawList _list;
  engine::DrawList2D _ui;
  engine::HookId _hook;
};

std::string TimeStampedName() {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  return std::string("gravelmoor-") + stamp + ".png";
}

void WriteScreenshot(WindowRenderer& renderer, const std::string& path) {
  std::string error;
  if (renderer.Screenshot(path, error))
    engine::Log::Info("Screenshot written to " + std::filesystem::absolute(path).string());
  else
    engine::Log::Error("Screenshot: " + error);
}

// The delta of the next frame: real time, except that a --screenshot run lands exactly on --at.
float NextDelta(double elapsed, const Options& options) {
  float delta = std::clamp(static_cast<float>(elapsed), 0.0f, kMaxDelta);
  if (options.screenshotPath && engine::Time::TimeScale() > 0) {
    const double left = (options.screenshotAt - engine::Time::GameTime()) / engine::Time::TimeScale();
    if (left >= 0 && left < delta) delta = static_cast<float>(left);
  }
  return delta;
}

bool ScreenshotDue(const Options& options) {
  return options.screenshotPath && (engine::Time::GameTime() >= options.screenshotAt - 1e-6 ||
                                    engine::Time::UnscaledTime() > options.screenshotAt + kScreenshotGraceSeconds);
}

// The demo scene, or the game: the saved preferences (or --prefs), the recording if asked
// for, then the loading scene through the same setup as every other run.
bool BootWindowRun(engine::Engine& engine, const Options& options, automation::InputRecorder& recorder) {
  if (options.demo) {
    engine.Scenes().Register(0, "Demo", BuildDemoScene);
    return engine.Scenes().LoadSceneNow(0);
  }
  engine::Prefs::Open(options.prefsPath.value_or(engine::DefaultPrefsPath()));
  ApplyGameOptions(options);
  if (options.recordPath && !recorder.Start(*options.recordPath, options.seed)) return false;
  GameSetup setup;
  if (!setup.Boot(engine, false)) return false;
  // The overlay is not part of the game: a recording leaves it out so that its replay matches.
  if (!options.recordPath) DebugOverlay::Create(*engine.Scenes().ActiveScene());
  return true;
}

void FinishWindowRun(automation::InputRecorder& recorder) {
  recorder.Close();
  engine::Prefs::Close();
}

int NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "gravelmoor: no display found (%s); run with --headless, or under xvfb-run\n", reason.c_str());
  return 2;
}

}  // namespace

int RunWindow(const Options& options) {
  if (std::string reason = engine::SdlWindow::NoDisplayReason(); !reason.empty()) return NoDisplay(reason);
  engine::Random::Seed(options.seed);
  engine::Audio::UseBackend(engine::AudioBackendKind::OpenAL);
  engine::Engine engine;
  engine::Input::Install(engine);

  std::string error;
  engine::WindowSettings settings;
  settings.size = {options.width, options.height};
  settings.fullscreen = options.fullscreen;
  auto window = engine::SdlWindow::Open(settings, error);
  if (!window) return NoDisplay(error);
  auto gl = engine::GlRenderer::Create(error);
  if (!gl) {
    std::fprintf(stderr, "gravelmoor: cannot draw in this window: %s\n", error.c_str());
    return 1;
  }
  WindowRenderer renderer(engine, *window, *gl);
  engine.Service<engine::AudioSystem>();  // opens the sound device now rather than at the first sound

  automation::InputRecorder recorder;
  if (!BootWindowRun(engine, options, recorder)) return 1;

  double last = engine::SdlWindow::Now() - 1.0 / std::max(engine::Time::TargetFrameRate(), 1);
  while (window->PumpEvents()) {
    const double frameStart = engine::SdlWindow::Now();
    const float delta = NextDelta(frameStart - last, options);
    engine.Frame(delta);
    recorder.EndFrame(delta);
    last = frameStart;
    if (ScreenshotDue(options)) {
      if (!renderer.Screenshot(*options.screenshotPath, error)) {
        std::fprintf(stderr, "gravelmoor: %s\n", error.c_str());
        return 1;
      }
      engine::Log::Info("Screenshot at " + std::to_string(engine::Time::GameTime()) + " s written to " +
                        *options.screenshotPath);
      FinishWindowRun(recorder);
      return 0;
    }
    if (engine::Input::GetKeyDown(engine::Key::F12)) WriteScreenshot(renderer, TimeStampedName());
    if (engine::Input::GetKeyDown(engine::Key::F11)) window->ToggleFullscreen();
    window->SwapBuffers();
    if (const int fps = engine::Time::TargetFrameRate(); fps > 0)
      engine::SdlWindow::Sleep(frameStart + 1.0 / fps - engine::SdlWindow::Now());
  }
  FinishWindowRun(recorder);
  return 0;
}

}  // namespace app
