/*
 * Builds the timeline behind a sequence handle. The builders go through Building, which turns the
 * handle into a SequenceCore and refuses one that has started, since the entries are sorted once,
 * at Startup. Tweens then pass through Place, which checks them and hands them to the runner for
 * nesting, while intervals and callbacks go straight to the core. A refused call still returns the
 * handle, so a chain carries on.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace {

// NaN fails the comparison; infinity passes it and is stopped by isfinite.
bool ValidTime(float seconds) { return seconds >= 0 && std::isfinite(seconds); }

// True when `child` is `sequence` or holds it, so nesting it would make a loop.
bool Encloses(const TweenCore& child, const SequenceCore& sequence) {
  // With B inside A, adding A to B visits B, then its parent A, and finds the match.
  for (const TweenCore* s = &sequence; s; s = s->parent)
    if (s == &child) return true;
  return false;
}

}  // namespace

SequenceCore* Sequence::Building(const char* what) const {
  TweenCore* core = Core();
  if (!core) return nullptr;
  SequenceCore* sequence = core->AsSequence();
  if (!sequence) {
    Log::Warning("Sequence.{}: the handle is a tween on {}, not a sequence", what, core->TargetName());
    return nullptr;
  }
  if (sequence->started) {
    Log::Warning("Sequence.{}: the sequence on {} has already started; build it in the frame it is made", what,
                 sequence->TargetName());
    return nullptr;
  }
  return sequence;
}

void Sequence::Place(const char* what, double at, Tween tween) {
  SequenceCore* sequence = Building(what);
  if (!sequence) return;
  // Current() is not null here: Building found a core, which takes a runner.
  TweenCore* child = TweenRunner::Current()->Find(tween);
  if (!child) {
    Log::Warning(
        "Sequence.{}: the tween is not running (empty, finished or killed); the sequence on {} "
        "goes on without it",
        what, sequence->TargetName());
    return;
  }
  const char* refusal = nullptr;
  if (Encloses(*child, *sequence)) refusal = "a sequence cannot hold itself";
  else if (child->parent) refusal = "the tween is already in a sequence";
  else if (child->started) refusal = "the tween has already started";
  if (refusal) {
    Log::Warning("Sequence.{}: {} (tween on {}); not added", what, refusal, child->TargetName());
    return;
  }
  // This must come before Nest: an endless child with a length has an infinite FullDuration, and
  // the timeline grows to hold its children.
  if (child->loops < 0) {
    Log::Warning("Sequence.{}: an endless tween (on {}) cannot end inside a sequence; it plays once", what,
                 child->TargetName());
    child->loops = 1;
  }
  TweenRunner::Current()->Nest(*child, *sequence, at);
}

Sequence& Sequence::Append(Tween tween) {
  if (SequenceCore* s = Building("Append")) Place("Append", s->End(), tween);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (SequenceCore* s = Building("Join")) Place("Join", s->LastStart(), tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  if (!ValidTime(seconds)) {
    Log::Warning("Sequence.Insert: {} is not a time of 0 or more seconds; inserted at 0", seconds);
    seconds = 0;
  }
  if (Building("Insert")) Place("Insert", seconds, tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  SequenceCore* s = Building("AppendInterval");
  if (!s) return *this;
  if (!ValidTime(seconds)) {
    Log::Warning("Sequence.AppendInterval: {} is not a number of seconds of 0 or more; no pause added", seconds);
    return *this;
  }
  // The pause counts as the last thing added: after AppendInterval(2) on an empty timeline, Join
  // places a tween at 0 and Append places it at 2.
  s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (SequenceCore* s = Building("AppendCallback")) s->InsertCallback(s->End(), std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  SequenceCore* s = Building("InsertCallback");
  if (!s) return *this;
  if (!ValidTime(seconds)) {
    Log::Warning("Sequence.InsertCallback: {} is not a time of 0 or more seconds; inserted at 0", seconds);
    seconds = 0;
  }
  // A time past the end lengthens the timeline: a callback at 5 on a timeline of 2 seconds makes
  // it 5 seconds long, so the next Append lands at 5.
  s->InsertCallback(seconds, std::move(callback));
  return *this;
}

}  // namespace engine
