#include "engine/core/RoutineScheduler.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
thread_local RoutineState* g_current = nullptr;
thread_local bool g_inEndOfFrame = false;
// Waits end a hair early rather than a frame late when sums of 1/60 round down.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineState* RoutineScheduler::Current() { return g_current; }
bool RoutineScheduler::InEndOfFrame() { return g_inEndOfFrame; }

RoutineScheduler::~RoutineScheduler() { StopAll(); }

std::shared_ptr<RoutineState> RoutineScheduler::Add(ObjectId owner, Routine routine) {
  auto state = std::make_shared<RoutineState>();
  Routine::Handle h = routine.Release();
  state->top = h;
  state->resumePoint = h;
  state->owner = owner;
  _routines.push_back(state);
  return state;
}

bool RoutineScheduler::IsReady(const RoutineState& s) const {
  if (s.stopped || s.finished || s.running) return false;
  if (s.owner.index != 0 && !Object::Find(s.owner)) return false;  // its component is gone
  if (s.requestFrame >= Time::FrameCount() && s.kind != WaitKind::EndOfFrame) return false;  // a later frame
  switch (s.kind) {
    case WaitKind::Scaled: return Time::GameTime() + kTimeEpsilon >= s.until;
    case WaitKind::Unscaled: return Time::UnscaledTime() + kTimeEpsilon >= s.until;
    case WaitKind::Frames: return static_cast<double>(Time::FrameCount()) >= s.until;
    case WaitKind::Until: return !s.predicate || s.predicate();
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::Resume(RoutineState& s) {
  RoutineState* previous = g_current;
  g_current = &s;
  s.running = true;
  s.kind = WaitKind::None;
  s.resumePoint.resume();
  s.running = false;
  g_current = previous;
  if (s.top.done()) s.finished = true;
}

// The walks below hold plain pointers: a state lives at least until the next Sweep, however
// the list grows meanwhile, and a count of owners changed twice a routine would cost more than
// the check itself.
void RoutineScheduler::ResumeReady() {
  const std::size_t n = _routines.size();  // routines started now wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* state = _routines[i].get();
    if (state->kind != WaitKind::EndOfFrame && IsReady(*state)) Resume(*state);
  }
  Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
  g_inEndOfFrame = true;
  const std::size_t n = _routines.size();
  const std::int64_t frame = Time::FrameCount();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState* state = _routines[i].get();
    // A wait asked for during this very stage belongs to the next frame's end.
    bool askedEarlier = state->requestFrame < frame || !state->askedInEndOfFrame;
    bool ownerAlive = state->owner.index == 0 || Object::Find(state->owner);
    if (state->kind == WaitKind::EndOfFrame && !state->stopped && !state->finished && askedEarlier && ownerAlive)
      Resume(*state);
  }
  g_inEndOfFrame = false;
  Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) {
    if (s->running || !(s->stopped || s->finished)) return false;
    if (s->top) s->top.destroy();
    s->top = {};
    s->finished = true;
    return true;
  });
}

void RoutineScheduler::StopAll() {
  for (auto& s : _routines) s->stopped = true;
  Sweep();
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const auto& s : _routines)
    if (!s->stopped && !s->finished) ++n;
  return n;
}

}  // namespace engine
