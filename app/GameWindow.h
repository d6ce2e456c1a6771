#pragma once
// GameWindow: the desktop window at the command line's size, with its OpenGL renderer. Both
// window runs open it the same way and say the same one line when they cannot.
#include <memory>
#include <optional>

#include "app/Options.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace app {

struct GameWindow {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::GlRenderer> gl;

  // None, after one line on stderr and with the exit code set, when no window can open here.
  // Without `playerInput` the window's mouse, touches and keys never reach the game.
  static std::optional<GameWindow> Open(const Options& options, bool playerInput, int& exitCode);
};

}  // namespace app
