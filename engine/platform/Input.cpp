/*
 * Holds pointer and key state for the whole process in one static InputState. QueuePointer and
 * QueueKey append to queues and show each event to the recorder at once; BeginFrame then turns the
 * queues into the state the event getters read. Install makes BeginFrame run at the engine's input
 * stage, so a getter called before that stage still answers for the previous frame.
 */
#include "engine/platform/Input.h"

#include <array>
#include <map>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct InputState {
  std::vector<PointerEvent> queuedPointers, framePointers;
  std::vector<KeyEvent> queuedKeys;
  std::array<bool, static_cast<int>(Key::Count)> held{}, downThisFrame{};
  std::map<int, glm::vec2> pointerPositions;
  std::map<int, bool> pointerDown;
  glm::vec2 windowSize{1080, 1920};
  glm::vec4 safeInsets{0};
  std::function<void(const PointerEvent*, const KeyEvent*)> recorder;
};

InputState& State() {
  static InputState state;
  return state;
}

constexpr const char* kKeyNames[] = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Escape", "Space", "Enter", "Tab",
    "Backspace", "Left", "Right", "Up", "Down"};
// Both name functions index this table by the enum's value, so the names must keep the enum's
// order; the assert catches a wrong length, not a swapped pair.
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

}  // namespace

const char* KeyName(Key key) {
  auto i = static_cast<std::size_t>(key);
  return i < std::size(kKeyNames) ? kKeyNames[i] : "Unknown";
}

Key KeyFromName(std::string_view name) {
  for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

void Input::QueuePointer(PointerEvent event) {
  InputState& s = State();
  s.queuedPointers.push_back(event);
  if (s.recorder) s.recorder(&event, nullptr);
}

void Input::QueueKey(Key key, bool down) {
  InputState& s = State();
  KeyEvent event{key, down};
  s.queuedKeys.push_back(event);
  if (s.recorder) s.recorder(nullptr, &event);
}

const std::vector<PointerEvent>& Input::PointerEvents() { return State().framePointers; }

bool Input::GetKeyDown(Key key) { return State().downThisFrame[static_cast<int>(key)]; }
bool Input::GetKey(Key key) { return State().held[static_cast<int>(key)]; }

bool Input::IsPointerDown(int pointerId) {
  auto& m = State().pointerDown;
  auto it = m.find(pointerId);
  return it != m.end() && it->second;
}

glm::vec2 Input::PointerPosition(int pointerId) {
  auto& m = State().pointerPositions;
  auto it = m.find(pointerId);
  return it == m.end() ? glm::vec2(0) : it->second;
}

glm::vec2 Input::WindowSize() { return State().windowSize; }
void Input::SetWindowSize(glm::vec2 size) { State().windowSize = size; }
glm::vec4 Input::SafeInsets() { return State().safeInsets; }
void Input::SetSafeInsets(glm::vec4 insets) { State().safeInsets = insets; }

void Input::SetRecorder(std::function<void(const PointerEvent*, const KeyEvent*)> recorder) {
  State().recorder = std::move(recorder);
}

void Input::BeginFrame() {
  InputState& s = State();
  // Replaces the last frame's events, so a reference kept from PointerEvents shows new contents
  // after this.
  s.framePointers = std::move(s.queuedPointers);
  s.queuedPointers.clear();
  s.downThisFrame.fill(false);
  for (const KeyEvent& e : s.queuedKeys) {
    auto i = static_cast<int>(e.key);
    // Compared with held as it stands at this point in the queue, so a repeated down is no new
    // press. Down and up within one frame leave downThisFrame true and held false, so GetKeyDown
    // still sees a quick tap.
    if (e.down && !s.held[i]) s.downThisFrame[i] = true;
    s.held[i] = e.down;
  }
  s.queuedKeys.clear();
  for (const PointerEvent& e : s.framePointers) {
    s.pointerPositions[e.pointerId] = e.position;
    if (e.phase == PointerPhase::Down) s.pointerDown[e.pointerId] = true;
    if (e.phase == PointerPhase::Up) s.pointerDown[e.pointerId] = false;
  }
}

void Input::Install(Engine& engine) {
  // Events queued, and a window size or insets set, before this call are lost; the recorder stays.
  Reset();
  engine.AddHook(Stage::Input, [](float) { BeginFrame(); });
}

void Input::Reset() {
  // Taken out first because the assignment below replaces the whole state, the recorder included.
  auto recorder = std::move(State().recorder);
  State() = InputState{};
  State().recorder = std::move(recorder);
}

}  // namespace engine
