#pragma once
// WindowRenderer: draws the engine's scene and UI into the window, inside the engine's render
// stage: objects destroyed this frame are still whole there, and gone once the frame ends.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderCollector.h"

namespace engine {
class GlRenderer;
class SdlWindow;
}  // namespace engine

namespace app {

class WindowRenderer {
 public:
  WindowRenderer(engine::Engine& engine, engine::SdlWindow& window, engine::GlRenderer& gl);
  ~WindowRenderer();
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // The frame drawn last, before the buffers are swapped.
  bool Screenshot(const std::string& path, std::string& error);
  // Draws the scene as it stands between frames (after a swap, to read it again).
  void Draw();

 private:
  engine::Engine& _engine;
  engine::SdlWindow& _window;
  engine::GlRenderer& _gl;
  engine::RenderCollector _collector;
  engine::SceneDrawList _list;
  engine::DrawList2D _ui;
  engine::HookId _hook;
};

}  // namespace app
