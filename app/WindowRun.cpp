// The desktop run: a window, the renderer, sound, and frames at the target frame rate with
// the real delta. F11 toggles full screen, F12 writes a screenshot; --screenshot FILE --at S
// writes one at that game time and exits.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "app/DebugOverlay.h"
#include "app/DemoScene.h"
#include "app/GameSetup.h"
#include "app/GameWindow.h"
#include "app/ResumableSession.h"
#include "app/Runs.h"
#include "app/ScreenshotName.h"
#include "app/WindowRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "automation/InputRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/storage/Prefs.h"
#include "services/Reminders.h"
#include "services/SessionBusDesktop.h"

namespace app {
namespace {

constexpr float kMaxDelta = 0.1f;              // a stall (a dragged window) must not fling the game ahead
constexpr double kScreenshotGraceSeconds = 30;  // real time past --at before a paused game is shot anyway

void WriteScreenshot(WindowRenderer& renderer, const std::string& path) {
  std::string error;
  if (renderer.Screenshot(path, error))
    engine::Log::Info("Screenshot written to {}", std::filesystem::absolute(path).string());
  else
    engine::Log::Error("Screenshot: {}", error);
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

// The game as the window shows it: the game's scenes and the F3 overlay, booted alike for a
// fresh start and for a resumed session (the overlay is part of the state that the resume checks).
class WindowHost : public GameSetup {
 public:
  explicit WindowHost(bool overlay) : _overlay(overlay) {}
  bool Boot(engine::Engine& engine, bool straightIntoGame) override {
    // Minutes of sounds replayed in a moment stay unheard.
    engine.Service<engine::AudioSystem>().SetMasterVolume(quiet ? 0.0f : 1.0f);
    if (!GameSetup::Boot(engine, straightIntoGame)) return false;
    if (_overlay) DebugOverlay::Create(*engine.Scenes().ActiveScene());
    return true;
  }
  bool quiet = false;

 private:
  bool _overlay;
};

// The demo scene, or the game: the saved preferences (or --prefs), the recording if asked
// for (else the resume log), then the loading scene through the same setup as every other run.
bool BootWindowRun(engine::Engine& engine, const Options& options, automation::InputRecorder& recorder,
                   ResumableSession& session, WindowHost& host) {
  if (options.demo) {
    engine.Scenes().Register(0, "Demo", BuildDemoScene);
    return engine.Scenes().LoadSceneNow(0);
  }
  ApplyGameOptions(options);
  if (options.recordPath) {
    recorder.SetOptions(host.RecordedOptions());
    if (!recorder.Start(*options.recordPath, options.seed)) return false;
  } else {
    session.Start(options.seed, host.RecordedOptions());
  }
  return host.Boot(engine, false);
}

// A fresh engine with the window's input and sound, for the first start and for a start over.
std::unique_ptr<engine::Engine> NewEngine() {
  auto engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*engine);
  engine->Service<engine::AudioSystem>();  // opens the sound device now rather than at the first sound
  return engine;
}

// The player chose to continue the saved level: the start screen's engine goes, the saved
// session's replay takes its place; when the log does not bring it back, the game starts afresh.
std::unique_ptr<engine::Engine> ResumeLevel(const Options& options, ResumableSession& session, WindowHost& host) {
  host.quiet = true;
  auto engine = session.Resume(host);
  host.quiet = false;
  if (engine) {
    engine->Service<engine::AudioSystem>().SetMasterVolume(1);
    return engine;
  }
  engine::Random::Seed(options.seed);
  engine = NewEngine();
  automation::InputRecorder unused;
  if (!BootWindowRun(*engine, options, unused, session, host)) return nullptr;
  return engine;
}

void FinishWindowRun(automation::InputRecorder& recorder, ResumableSession& session) {
  recorder.Close();
  session.Close();
  engine::Prefs::Close();
  Reminders::SetDesktop(nullptr);
}

// The player's profile (its folder made when missing) or the one --prefs names (never made).
// False when another copy of the game holds it: the log line says the game is already running.
bool OpenProfile(const Options& options) {
  if (options.demo) return true;
  if (options.prefsPath)
    engine::Prefs::Open(*options.prefsPath);
  else
    engine::Prefs::Open(engine::DefaultPrefsPath(), engine::PreferenceStore::MissingFolder::Make);
  return !engine::Prefs::HeldElsewhere();
}

}  // namespace

int RunWindow(const Options& options) {
  if (!OpenProfile(options)) return 1;
  // The played game shows its reminders on the desktop; headless runs and scripts keep them quiet.
  if (!options.demo) Reminders::SetDesktop(std::make_unique<SessionBusDesktop>());
  engine::Random::Seed(options.seed);
  engine::Audio::UseBackend(engine::AudioBackendKind::OpenAL);
  auto engine = std::make_unique<engine::Engine>();
  engine::Input::Install(*engine);  // before the window, which sets the input's window size
  int exitCode = 0;
  auto opened = GameWindow::Open(options, true, exitCode);
  if (!opened) return exitCode;
  engine::SdlWindow* window = opened->window.get();
  auto renderer = std::make_unique<WindowRenderer>(*engine, *window, *opened->gl);
  engine->Service<engine::AudioSystem>();  // opens the sound device now rather than at the first sound

  automation::InputRecorder recorder;
  ResumableSession session;
  // The overlay is not part of the game: a recording leaves it out so that its replay matches.
  WindowHost host(!options.recordPath);
  if (!BootWindowRun(*engine, options, recorder, session, host)) return 1;

  double last = engine::SdlWindow::Now() - 1.0 / std::max(engine::Time::TargetFrameRate(), 1);
  while (window->PumpEvents()) {
    const double frameStart = engine::SdlWindow::Now();
    const float delta = NextDelta(frameStart - last, options);
    engine->Frame(delta);
    recorder.EndFrame(delta);
    session.EndFrame(delta);
    last = frameStart;
    if (session.ResumeAsked()) {
      renderer.reset();
      engine.reset();
      engine = ResumeLevel(options, session, host);
      if (!engine) return 1;
      std::string error;
      opened->gl = engine::GlRenderer::Create(error);  // nothing drawn for the old engine stays on the GPU
      if (!opened->gl) {
        std::fprintf(stderr, "gravelmoor: cannot draw in this window: %s\n", error.c_str());
        return 1;
      }
      renderer = std::make_unique<WindowRenderer>(*engine, *window, *opened->gl);
      last = engine::SdlWindow::Now();
      continue;
    }
    if (ScreenshotDue(options)) {
      std::string error;
      if (!renderer->Screenshot(*options.screenshotPath, error)) {
        std::fprintf(stderr, "gravelmoor: %s\n", error.c_str());
        return 1;
      }
      engine::Log::Info("Screenshot at {:.2f} s written to {}", engine::Time::GameTime(), *options.screenshotPath);
      FinishWindowRun(recorder, session);
      return 0;
    }
    if (engine::Input::GetKeyDown(engine::Key::F12))
      WriteScreenshot(*renderer, ScreenshotName::Next(".", std::time(nullptr)).string());
    if (engine::Input::GetKeyDown(engine::Key::F11)) window->ToggleFullscreen();
    window->SwapBuffers();
    if (const int fps = engine::Time::TargetFrameRate(); fps > 0)
      engine::SdlWindow::Sleep(frameStart + 1.0 / fps - engine::SdlWindow::Now());
  }
  FinishWindowRun(recorder, session);
  return 0;
}

}  // namespace app
