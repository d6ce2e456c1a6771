#pragma once
// SdlWindow: the desktop window with its OpenGL 3.3 core context. PumpEvents turns the
// window's events into engine::Input (the mouse is pointer 0, touches 1 and up, all in
// window pixels) unless the window is only watched, keeps Input::WindowSize and Platform visibility up to date, and installs
// the SDL platform backend (locales, links, rumble) for the window's life.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct WindowSettings {
  std::string title = "Gravelmoor";
  glm::ivec2 size{540, 960};
  bool fullscreen = false;
  bool vsync = true;
  int multisamples = 4;     // samples per pixel for smooth edges; 0 or 1 for none
  bool playerInput = true;  // false: the mouse, touches and keys are not passed to Input
  // The icon task bars and window switchers show: iconSize pixels square, straight RGBA rows
  // from the top; none when empty or of another size.
  int iconSize = 0;
  std::vector<std::uint8_t> iconRgba{};
};

class SdlWindow {
 public:
  // Why no window can open here ("DISPLAY is not set"), or empty when one may.
  static std::string NoDisplayReason();
  // Why the video driver SDL started cannot show the game (the offscreen or dummy driver it
  // falls back to when no display answers), or empty when it can.
  static std::string InvisibleDriverProblem();
  // Null, with `error` saying what failed, when SDL, the window or the GL context will not start.
  static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False once the window has been closed.
  bool PumpEvents();
  void SwapBuffers();

  glm::ivec2 Size() const;          // window pixels, as input positions use
  glm::ivec2 DrawableSize() const;  // framebuffer pixels
  bool IsFullscreen() const;
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  bool HasVsync() const;

  // A steady clock in seconds, and a sleep, for pacing frames.
  static double Now();
  static void Sleep(double seconds);

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
