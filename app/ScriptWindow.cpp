#include "app/ScriptWindow.h"

#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

ScriptWindow::ScriptWindow(GameWindow window) : _window(std::move(window)) {}

ScriptWindow::~ScriptWindow() = default;

void ScriptWindow::Attach(engine::Engine& engine) {
  engine::Input::SetWindowSize(_window.window->Size());  // the run's fresh input starts at the canvas size
  _renderer = std::make_unique<WindowRenderer>(engine, *_window.window, *_window.gl);
  engine.Service<engine::AudioSystem>();  // the sound device opens before the first sound
  _frameStart = engine::SdlWindow::Now();
}

void ScriptWindow::Detach() { _renderer.reset(); }

bool ScriptWindow::FrameDone() {
  _window.window->SwapBuffers();
  engine::SdlWindow::Sleep(_frameStart + kFrameSeconds - engine::SdlWindow::Now());
  _frameStart = engine::SdlWindow::Now();
  return _window.window->PumpEvents();
}

// The frame on screen has been swapped away from the drawing buffer: draw it once more.
bool ScriptWindow::Screenshot(const std::string& path, std::string& error) {
  if (!_renderer) {
    error = "the game has not booted";
    return false;
  }
  _renderer->Draw();
  return _renderer->Screenshot(path, error);
}

}  // namespace app
