#pragma once
// Input: the one queue every pointer and key goes through, whoever produced it (the SDL
// window, a script, a replay). Events queued between frames become the next frame's events
// at its input stage; the UI routes this frame's pointer events, game code asks keys.
// Pointer positions are window pixels, origin top left.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase;
  int pointerId;  // the mouse is always pointer 0; touches count from 1
  glm::vec2 position;
};

// The keys the game and its tools use; names as printed on a keyboard.
enum class Key : int {
  Unknown = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Escape, Space, Enter, Tab, Backspace, Left, Right, Up, Down,
  Count
};

const char* KeyName(Key key);
Key KeyFromName(std::string_view name);  // "G", "F12", "Space"; Key::Unknown if none

struct KeyEvent {
  Key key;
  bool down;
};

class Engine;

class Input {
 public:
  // Registers the input stage on the engine; call before anything else adds input hooks.
  static void Install(Engine& engine);

  static void QueuePointer(PointerEvent event);
  static void QueueKey(Key key, bool down);

  // This frame's events, in the order they were queued.
  static const std::vector<PointerEvent>& PointerEvents();
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKey(Key key);      // held
  static bool IsPointerDown(int pointerId = 0);
  static glm::vec2 PointerPosition(int pointerId = 0);

  static glm::vec2 WindowSize();
  static void SetWindowSize(glm::vec2 size);
  // What a notch, rounded corners or system bars take from the window's edges, in window pixels:
  // top, right, bottom, left. The desktop window has none unless an option asks for them.
  static glm::vec4 SafeInsets();
  static void SetSafeInsets(glm::vec4 insets);

  // Sees every queued event as it is queued (recording); empty to remove.
  static void SetRecorder(std::function<void(const PointerEvent*, const KeyEvent*)> recorder);

  // The engine's input stage: the queue becomes this frame's events.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
