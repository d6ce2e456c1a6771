/*
 * Builds a clip from one track per part and samples it at a normalised time. The Add methods check
 * their input, log what is wrong and repair or drop it, then store the rest through PutTrack or
 * InsertEvent. A track takes its pose from sorted keyframes, from a curve of its own, or from a
 * slot in a group whose single function fills the poses of several parts. Sample reads one track,
 * while SampleInto walks them all and shares a group's result between its tracks. Tracks name
 * their group by index, so groups are only ever appended.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Weight 0 gives a and 1 gives b. The rotation takes the shorter arc, unlike keyframes, whose
// angles are mixed one by one.
PartPose PartPose::Blend(const PartPose& a, const PartPose& b, float weight) {
  return {glm::mix(a.position, b.position, weight), glm::slerp(a.rotation, b.rotation, weight),
          glm::mix(a.scale, b.scale, weight)};
}

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : _name(std::move(name)), _length(lengthSeconds), _loop(loop) {
  // Written as !(x > 0) so that NaN is caught too; infinity needs the second test.
  if (!(lengthSeconds > 0) || !std::isfinite(lengthSeconds)) {
    Log::Warning(
        "Animation clip \"{}\": length {} s is not a positive number; it plays through at once, "
        "without looping",
        _name, lengthSeconds);
    _length = 0;
    _loop = false;
  }
}

// NaN fails the range test and so is reported as well. 1.2 moves to 1, but anything not finite,
// infinity included, moves to 0.
float AnimationClip::CheckedTime(float t, const char* what) const {
  if (t >= 0 && t <= 1) return t;
  const float clamped = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  Log::Warning("Animation clip \"{}\": {} at normalised time {} is outside 0..1; moved to {}", _name, what, t, clamped);
  return clamped;
}

AnimationClip& AnimationClip::AddKeys(std::string part, std::vector<Keyframe> keys, Interpolation interpolation) {
  if (keys.empty()) {
    Log::Warning("Animation clip \"{}\": part \"{}\" has no keyframes; the part stays at rest", _name, part);
    return *this;
  }
  for (Keyframe& k : keys) k.time = CheckedTime(k.time, "a keyframe");
  // Sorted after the times are moved into range, since that can make them equal. Equal keys keep
  // their given order and make a jump: with two keys at 0.5, the motion runs towards the first and
  // goes on from the second.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  PutTrack({std::move(part), std::move(keys), interpolation, {}});
  return *this;
}

AnimationClip& AnimationClip::AddCurve(std::string part, Curve curve) {
  if (!curve) {
    Log::Warning("Animation clip \"{}\": part \"{}\" was given an empty curve; the part stays at rest", _name, part);
    return *this;
  }
  PutTrack({std::move(part), {}, Interpolation::Linear, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddCurves(std::vector<std::string> parts, Curves curves) {
  // The upper limit is the size of the fixed pose arrays in Sample and SampleInto.
  if (!curves || parts.empty() || parts.size() > kMaxCurvesParts) {
    Log::Warning("Animation clip \"{}\": a curve of {} parts was {}; those parts stay at rest", _name, parts.size(),
                 curves ? "given too many or none (1 to 16)" : "empty");
    return *this;
  }
  const int group = static_cast<int>(_groups.size());
  _groups.push_back({std::move(curves), parts.size()});
  // The slot is the part's place in the list, and so the index of its pose in the function's span.
  // A name given twice ends up with the later slot.
  for (std::size_t slot = 0; slot < parts.size(); ++slot) {
    Track track{std::move(parts[slot]), {}, Interpolation::Linear, {}};
    track.group = group;
    track.slot = slot;
    PutTrack(std::move(track));
  }
  return *this;
}

void AnimationClip::PutTrack(Track track) {
  // Replacing in place keeps the track's index. A replaced group track leaves its group at full
  // size, so the function still fills that slot and the other slots stay right.
  auto same = std::find_if(_tracks.begin(), _tracks.end(), [&](const Track& t) { return t.part == track.part; });
  if (same != _tracks.end()) {
    Log::Warning("Animation clip \"{}\": part \"{}\" is animated twice; the later track replaces the first", _name,
                 track.part);
    *same = std::move(track);
  } else {
    _tracks.push_back(std::move(track));
  }
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string method) {
  InsertEvent({normalizedTime, std::move(method), std::nullopt});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string method, float parameter) {
  InsertEvent({normalizedTime, std::move(method), parameter});
  return *this;
}

void AnimationClip::InsertEvent(AnimationEvent event) {
  if (event.method.empty()) {
    Log::Warning("Animation clip \"{}\": an event without a method name was ignored", _name);
    return;
  }
  event.time = CheckedTime(event.time, ("event \"" + event.method + "\"").c_str());
  // Goes in behind events of equal time. Animator::FireEvents relies on the order: once halted, it
  // leaves the pass at the first later event.
  auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  _events.insert(at, std::move(event));
}

// An unknown track gives the rest pose. For a grouped track the whole function runs to yield one
// slot, so reading 8 such tracks one by one runs it 8 times.
PartPose AnimationClip::Sample(std::size_t track, float t) const {
  if (track >= _tracks.size()) return {};
  const Track& tr = _tracks[track];
  if (tr.group >= 0) {
    std::array<PartPose, kMaxCurvesParts> poses;
    SampleGroup(tr.group, t, poses);
    return poses[tr.slot];
  }
  return tr.curve ? tr.curve(t) : SampleKeys(tr, t);
}

// Poses that no track maps to are left untouched, so the caller sets them to rest beforehand, as
// Animator::SamplePose does. The span must reach the largest index in parts.
void AnimationClip::SampleInto(float t, std::span<const int> parts, std::span<PartPose> poses) const {
  std::array<PartPose, kMaxCurvesParts> group;
  int sampled = -1;
  for (std::size_t i = 0; i < _tracks.size() && i < parts.size(); ++i) {
    if (parts[i] < 0) continue;
    const Track& tr = _tracks[i];
    if (tr.group >= 0) {
      // Only the last group run is remembered. Keyframe and curve tracks in between do not disturb
      // it, but another group overwrites the array.
      if (tr.group != sampled) SampleGroup(sampled = tr.group, t, group);
      poses[parts[i]] = group[tr.slot];
    } else {
      poses[parts[i]] = tr.curve ? tr.curve(t) : SampleKeys(tr, t);
    }
  }
}

// Each pose starts at rest: a function that leaves one alone leaves that part at rest.
void AnimationClip::SampleGroup(int group, float t, std::span<PartPose> poses) const {
  const Group& g = _groups[group];
  std::fill_n(poses.begin(), g.size, PartPose{});
  g.curves(t, poses.first(g.size));
}

// Needs at least one key, in time order; AddKeys sees to both.
PartPose AnimationClip::SampleKeys(const Track& track, float t) {
  const auto& keys = track.keys;
  auto pose = [](const Keyframe& k) { return PartPose{k.position, EulerToQuat(k.euler), k.scale}; };
  // Before the first key and after the last the end pose holds. These returns also ensure that the
  // search below finds a key with another before it.
  if (t <= keys.front().time) return pose(keys.front());
  if (t >= keys.back().time) return pose(keys.back());
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float w = (t - a.time) / (b.time - a.time);  // b.time > a.time: upper_bound skipped equal keys
  switch (track.interpolation) {
    case Interpolation::Step: w = 0; break;
    case Interpolation::Linear: break;
    // Eases in and out: a quarter of the way, w = 0.25 becomes 0.0625 * 2.5 = 0.156.
    case Interpolation::Smooth: w = w * w * (3 - 2 * w); break;
  }
  // The angles are mixed before conversion: halfway from 0 to 360 is 180, whereas the two end
  // quaternions stand for the same rotation and would give no turn.
  return {glm::mix(a.position, b.position, w), EulerToQuat(glm::mix(a.euler, b.euler, w)), glm::mix(a.scale, b.scale, w)};
}

}  // namespace engine
