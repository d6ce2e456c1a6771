// The window's event translation, with SDL events pushed into a real window's queue (run
// under a virtual display).
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlWindow.h"
// Last: Xlib's macros (None, Bool), which these bring, would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace engine;

namespace {

// Checks how SDL mouse, touch, key and window events come out as the engine's Input and Platform
// state, and how a window's icon reaches the X server. Each fixture test starts from reset input
// and platform state and a newly opened window. Send pushes made-up events, pumps them through
// that window and begins a frame, and the test then reads the static Input and Platform. The icon
// test has no fixture: it opens its own windows and asks the X server directly.
class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Input::Reset();
    Platform::Reset();
    std::string error;
    window = SdlWindow::Open({"test", {400, 800}, false, false}, error);
    ASSERT_TRUE(window) << error;
    window->PumpEvents();  // the window's own start-up events
    // Begins a fresh frame after the start-up events, so that a test's first Send is judged on
    // what it pushed itself.
    Input::BeginFrame();
  }
  // Pushes, pumps and makes the result this frame's input.
  void Send(std::initializer_list<SDL_Event> events) {
    // Taken by value because an initializer_list's elements are const and SDL_PushEvent wants a
    // non-const pointer. SDL copies the event into its queue, so the loop variable need not
    // outlive the call.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    // Overwritten by each Send, so it tells whether the latest batch left the window running.
    open = window->PumpEvents();
    Input::BeginFrame();
  }
  // SDL marks mouse events it makes up from touches with SDL_TOUCH_MOUSEID in which; the default 0
  // stands for a real mouse.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives touch positions as fractions of the window, 0 to 1, not as pixels: x 0.5 in a window
  // 400 wide is pixel 200.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A non-zero repeat marks the key-down events that a held key keeps sending.
  static SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }

  std::unique_ptr<SdlWindow> window;
  bool open = true;
};

}  // namespace

TEST_F(SdlWindowTest, MouseIsPointerZeroAndFingersAreNumberedInWindowPixels) {
  // Seven events go in and six must come out. Finger 77 takes number 1 and 78 takes 2; lifting 77
  // frees 1, so 79 gets 1 although 2 is still down.
  Send({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f),
        Finger(SDL_FINGERUP, 77, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 79, 1, 1), Mouse(SDL_MOUSEBUTTONUP, 12, 22)});
  const auto& events = Input::PointerEvents();
  // Has to stop the test on a mismatch, since the loop below indexes want by the number of events
  // received.
  ASSERT_EQ(events.size(), 6u) << "the touch's copy as a mouse press is dropped";
  // Asks the window for its size instead of assuming the requested 400 x 800, as the touch
  // fractions scale by the real one.
  const glm::vec2 size(window->Size());
  struct Want {
    PointerPhase phase;
    int id;
    glm::vec2 at;
  } want[] = {{PointerPhase::Down, 0, {10, 20}},
              {PointerPhase::Down, 1, size * glm::vec2(0.5f, 0.25f)},
              {PointerPhase::Down, 2, size * 0.1f},
              {PointerPhase::Up, 1, size * 0.5f},
              {PointerPhase::Down, 1, size},  // the lowest free number again
              {PointerPhase::Up, 0, {12, 22}}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].phase, want[i].phase) << i;
    EXPECT_EQ(events[i].pointerId, want[i].id) << i;
    EXPECT_NEAR(events[i].position.x, want[i].at.x, 1e-3f) << i;
    EXPECT_NEAR(events[i].position.y, want[i].at.y, 1e-3f) << i;
  }
  EXPECT_EQ(Input::WindowSize(), size);
}

TEST_F(SdlWindowTest, KeysGoDownOnceWithoutRepeatsAndUnknownKeysAreDropped) {
  Send({KeyEvent(SDL_KEYDOWN, SDLK_F11), KeyEvent(SDL_KEYDOWN, SDLK_F11, 1), KeyEvent(SDL_KEYDOWN, SDLK_KP_PLUS)});
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
  // The second frame holds just a repeat for F11, so it counts as held but not as newly pressed,
  // while G is new.
  Send({KeyEvent(SDL_KEYDOWN, SDLK_F11, 1), KeyEvent(SDL_KEYDOWN, SDLK_g)});
  EXPECT_FALSE(Input::GetKeyDown(Key::F11)) << "a held key's repeats are not new presses";
  EXPECT_TRUE(Input::GetKey(Key::F11));
  EXPECT_TRUE(Input::GetKeyDown(Key::G));
  Send({KeyEvent(SDL_KEYUP, SDLK_F11)});
  EXPECT_FALSE(Input::GetKey(Key::F11));
}

TEST_F(SdlWindowTest, MinimiseAndRestoreReachPlatformAndQuitEndsTheLoop) {
  std::vector<bool> seen;
  Platform::OnVisibilityChanged().Subscribe([&](bool visible) { seen.push_back(visible); });
  // Both events hide the window, yet subscribers must hear of one change: seen ends as false, true
  // and not false, false, true.
  Send({Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN)});
  EXPECT_FALSE(Platform::IsVisible());
  Send({Window(SDL_WINDOWEVENT_RESTORED)});
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(open);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Send({quit});
  EXPECT_FALSE(open);
}

TEST_F(SdlWindowTest, InstallsThePlatformBackendForItsLife) {
  EXPECT_NE(Platform::Backend(), nullptr);
  // Destroys the window early, so the backend's removal can be seen while the test still runs.
  window.reset();
  EXPECT_EQ(Platform::Backend(), nullptr);
}

// The icon a task bar shows, as the X server holds it (_NET_WM_ICON: width, height, then ARGB
// pixels); pixels that do not fill the given size set none.
TEST(SdlWindowIcon, TheWindowCarriesTheIconItWasGiven) {
  // The first case is 2 x 2 pixels: red 255, 0, 0, 255 becomes 0xFFFF0000, alpha moved to the top
  // byte, and the transparent pixel becomes 0. The second claims 3 x 3, which needs 36 bytes, but
  // brings 16, so the property must be absent.
  struct Case {
    int size;
    std::vector<std::uint8_t> rgba;
    std::vector<unsigned long> property;
  } cases[] = {
      {2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0}, {2, 2, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0}},
      {3, std::vector<std::uint8_t>(16, 255), {}},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    WindowSettings settings{"icon", {200, 200}, false, false};
    settings.iconSize = c.size;
    settings.iconRgba = c.rgba;
    std::string error;
    auto window = SdlWindow::Open(settings, error);
    ASSERT_TRUE(window) << error;
    // Only an X display holds the property; a busy machine's virtual display can be lost to
    // another test's, and SDL then opens the window off screen.
    const char* driver = SDL_GetCurrentVideoDriver();
    // Skipping returns from the whole test, so the remaining cases are not tried either.
    if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "the window is not on an X display";
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to learn which layout of the struct the caller was
    // built with, so it must be filled in first.
    SDL_VERSION(&info.version);
    // Finds the SDL window through the current GL context, so it relies on Open having left that
    // context current.
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* display = info.info.x11.display;
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Asking for a property that does not exist still returns Success, with a count of 0, which
    // gives the empty list the second case expects. The limit of 64 is in 32-bit items; the first
    // case needs 6.
    ASSERT_EQ(XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), 0, 64,
                                 False, XA_CARDINAL, &type, &format, &count, &after, &data),
              Success);
    // 32-bit items come back as longs, sign-extended.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    std::vector<unsigned long> property;
    // With 64-bit longs 0xFFFF0000 arrives as 0xFFFFFFFFFFFF0000; the mask brings it back to the
    // value in the table.
    for (unsigned long i = 0; i < count; ++i) property.push_back(items[i] & 0xFFFFFFFFul);
    // Xlib allocated the buffer, so XFree must release it, and only after the items are copied.
    if (data) XFree(data);
    EXPECT_EQ(property, c.property) << c.size;
  }
}
