/*
 * Runs Draw in each Render stage of the engine: the cameras' textures first, then the main
 * camera's view with the UI, into the window. One scene list serves each pass in turn, so a pass
 * is rendered before the next is collected.
 */
#include "app/WindowRenderer.h"

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/UiBatcher.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiSystem.h"

namespace app {

WindowRenderer::WindowRenderer(engine::Engine& engine, engine::SdlWindow& window, engine::GlRenderer& gl)
    : _engine(engine), _window(window), _gl(gl) {
  _hook = engine.AddHook(engine::Stage::Render, [this](float) { Draw(); });
}

// The hook captures this object, so it goes first, and the engine must still be alive: RunWindow
// resets the renderer before the engine.
WindowRenderer::~WindowRenderer() { _engine.RemoveHook(_hook); }

bool WindowRenderer::Screenshot(const std::string& path, std::string& error) {
  return engine::ImageFile::WritePng(_gl.ReadPixels(_window.DrawableSize()), path, error);
}

void WindowRenderer::Draw() {
  const auto& world = _engine.Service<engine::RenderWorld>();
  const auto& settings = _engine.Service<engine::RenderSettings>();
  for (const engine::Camera* camera : world.Cameras()) {
    // Textures come before the window's pass, so that whatever shows them there has this frame's
    // picture.
    if (!camera->IsActiveAndEnabled() || !camera->targetTexture) continue;
    _collector.Collect(world, settings, camera, _list);
    _gl.RenderToTexture(_list, camera->targetTexture);
  }
  _collector.Collect(world, settings, engine::Camera::Main(), _list);
  _ui.Clear();
  _engine.Service<engine::ui::UiSystem>().BuildDrawList(_ui);
  engine::UiBatcher::Build(_ui, _list);
  _gl.Render(_list, _window.DrawableSize(), glm::vec2(_window.Size()));
}

}  // namespace app
