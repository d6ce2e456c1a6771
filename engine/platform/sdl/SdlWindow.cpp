/*
 * Opens an SDL window with an OpenGL context and carries its events to the rest of the engine.
 * Open builds an Impl step by step, and Impl's destructor undoes whatever was reached, so a failed
 * Open and a closed window share one clean-up path. PumpEvents drains SDL's queue through
 * Impl::Handle, which sends mouse, touch and key events to Input, visibility to Platform and
 * controller changes to the backend. Events pumped before the engine's input stage count for that
 * same frame.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <fmt/format.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlKeys.h"
#include "engine/platform/sdl/SdlPlatformBackend.h"

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

void SetIcon(SDL_Window* window, const WindowSettings& settings) {
  const int n = settings.iconSize;
  // Four bytes a pixel, so an icon of size 32 needs 4096 bytes. The size is widened before
  // multiplying so that a large one does not overflow int; on any mismatch no icon is set.
  if (n <= 0 || settings.iconRgba.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4) return;
  // SDL copies the pixels into the window's icon; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(settings.iconRgba.data()), n, n, 32,
                                                         n * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SdlPlatformBackend* backend = nullptr;  // owned by Platform while the window lives
  std::map<SDL_FingerID, int> fingers;    // touch -> pointer id (1 and up)
  bool vsync = false;
  bool playerInput = true;

  ~Impl() {
    // The backend goes first, while SDL still runs, because its destructor closes controllers; the
    // context goes before its window and the subsystems last. Members that Open never reached are
    // null and skipped.
    if (backend) Platform::SetBackend(nullptr);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(kSubsystems);
  }

  glm::vec2 WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
  }

  int FingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    // A move or lift of a finger whose touch-down was not recorded gives -1, and Touch drops it.
    if (!create) return -1;
    int id = 1;  // the lowest free one, so a lone finger is always pointer 1
    while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers[finger] = id;
    return id;
  }

  void Touch(const SDL_TouchFingerEvent& e, PointerPhase phase) {
    const int id = FingerPointer(e.fingerId, phase == PointerPhase::Down);
    if (id < 0) return;
    // SDL gives fingers in 0..1 of the window.
    const glm::vec2 size = WindowSize();
    // In a 540 by 960 window, (0.5, 0.25) becomes (270, 240), the same pixels the mouse uses.
    Input::QueuePointer({phase, id, {e.x * size.x, e.y * size.y}});
    // Frees the number for the next finger, after the Up event has been queued with it.
    if (phase == PointerPhase::Up) fingers.erase(e.fingerId);
  }

  void WindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED: Input::SetWindowSize(WindowSize()); break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED: Platform::SetVisible(false); break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED: Platform::SetVisible(true); break;
      default: break;
    }
  }

  static bool IsPlayerInput(Uint32 type) {
    switch (type) {
      case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION:
      case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP:
      case SDL_KEYDOWN: case SDL_KEYUP: return true;
      default: return false;
    }
  }

  bool Handle(const SDL_Event& e) {
    // A dropped event still counts as handled. Quit, window and controller events pass, so a
    // window that is only watched can still be resized and closed.
    if (!playerInput && IsPlayerInput(e.type)) return true;
    switch (e.type) {
      case SDL_QUIT: return false;
      case SDL_WINDOWEVENT: WindowEvent(e.window); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; they are taken from the finger events instead.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        Input::QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                             {e.button.x, e.button.y}});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Input::QueuePointer({PointerPhase::Move, 0, {e.motion.x, e.motion.y}});
        break;
      case SDL_FINGERDOWN: Touch(e.tfinger, PointerPhase::Down); break;
      case SDL_FINGERMOTION: Touch(e.tfinger, PointerPhase::Move); break;
      case SDL_FINGERUP: Touch(e.tfinger, PointerPhase::Up); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // SDL repeats the down event of a held key; only the real press and release go on to
        // Input.
        if (e.key.repeat) break;
        if (Key key = KeyFromSdl(e.key.keysym.sym); key != Key::Unknown) Input::QueueKey(key, e.type == SDL_KEYDOWN);
        break;
      // The same field means two things: a device index when a controller is added, an instance id
      // when one is removed.
      case SDL_CONTROLLERDEVICEADDED: backend->ControllerAdded(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: backend->ControllerRemoved(e.cdevice.which); break;
      default: break;
    }
    return true;
  }
};

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

// When no display answers, SDL falls back to drivers that draw nowhere: the game would run,
// unseen and unending. They are used only when SDL_VIDEODRIVER names them.
std::string SdlWindow::InvisibleDriverProblem() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // The driver is null until SDL's video has started, so a call before then finds no problem to
  // report.
  const std::string name = driver ? driver : "";
  if (name != "offscreen" && name != "dummy") return {};
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && name == asked) return {};
  const char* display = std::getenv("DISPLAY");
  return fmt::format("DISPLAY={} did not answer, and SDL fell back to its \"{}\" driver, which shows nothing; "
                     "set SDL_VIDEODRIVER={} to run without a display on purpose",
                     display ? display : "(not set)", name, name);
}

std::string SdlWindow::NoDisplayReason() {
  if (EnvSet("SDL_VIDEODRIVER")) return {};  // the user picked a driver; let SDL try it
  // Either variable is enough. Only the environment is looked at, so Open can still fail after an
  // empty answer.
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return "DISPLAY is not set";
  return {};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string& error) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse, not a finger
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = std::string("SDL could not start its video: ") + SDL_GetError();
    return nullptr;
  }
  // Created only now, because its destructor quits the subsystems started above; the failure
  // returns below clean up through it.
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when the window and context are made, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const auto create = [&] {
    return SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.size.x,
                            settings.size.y, flags);
  };
  // Smoothed edges where the display offers them; a plain window where it does not.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, settings.multisamples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.multisamples > 1 ? settings.multisamples : 0);
  impl->window = create();
  if (!impl->window && settings.multisamples > 1) {
    // The attributes still ask for multisampling after the failed attempt; without this the second
    // try would ask for the same again.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    impl->window = create();
  }
  if (!impl->window) {
    error = std::string("SDL could not open a window: ") + SDL_GetError();
    return nullptr;
  }
  SetIcon(impl->window, settings);
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // True only when vsync was asked for and SDL accepted the interval; HasVsync reports this, not
  // the setting.
  impl->vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  impl->playerInput = settings.playerInput;
  auto backend = std::make_unique<SdlPlatformBackend>();
  // Platform takes ownership on the next line, so a plain pointer is kept for controller events.
  // It stays valid only while nobody else replaces Platform's backend.
  impl->backend = backend.get();
  Platform::SetBackend(std::move(backend));
  // Input starts from a default size, so the real one is given here rather than left to a later
  // size event.
  Input::SetWindowSize(impl->WindowSize());
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  const glm::vec2 size = impl->WindowSize();
  Log::Info("Window: {}x{}, {} samples per pixel, OpenGL {} on {}", static_cast<int>(size.x), static_cast<int>(size.y), samples,
            reinterpret_cast<const char*>(glGetString(GL_VERSION)), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

bool SdlWindow::PumpEvents() {
  SDL_Event e;
  // Handle is called before open is looked at, so events behind a quit are still handled, and one
  // quit keeps the result false for the whole call.
  bool open = true;
  while (SDL_PollEvent(&e)) open = _impl->Handle(e) && open;
  return open;
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(_impl->window); }

glm::ivec2 SdlWindow::Size() const { return glm::ivec2(_impl->WindowSize()); }

glm::ivec2 SdlWindow::DrawableSize() const {
  // The window allows high DPI, so this can exceed Size: on a display scaled by two, a 540 by 960
  // window can have 1080 by 1920 here.
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_impl->window, &w, &h);
  return {w, h};
}

bool SdlWindow::IsFullscreen() const {
  // The desktop flag contains the plain full-screen bit, so the test is true for either mode.
  return (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(_impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("Window: cannot change full screen: {}", SDL_GetError());
  // Read back from SDL, so the size is right even when the change was refused.
  Input::SetWindowSize(_impl->WindowSize());
}

bool SdlWindow::HasVsync() const { return _impl->vsync; }

double SdlWindow::Now() {
  using Clock = std::chrono::steady_clock;
  // Counts from an arbitrary point, so only the difference between two calls means anything.
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void SdlWindow::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
