#pragma once
// AnimationClip: a procedural motion over named parts of a rig. Each track moves one part,
// as an offset from its rest pose, over normalised time t in [0, 1]; events call methods of
// the object's components at set moments. Clips are immutable once built and shared by every
// animator that plays them.
//
//   auto run = std::make_shared<AnimationClip>("run", 0.6f, true);
//   run->AddKeys("legL", {{.time = 0, .euler = {30, 0, 0}}, {.time = 0.5f, .euler = {-30, 0, 0}},
//                         {.time = 1, .euler = {30, 0, 0}}}, Interpolation::Smooth);
//   run->AddCurve("body", [](float t) { return PartPose{.position = {0, 0.05f * std::sin(t * 12.566f), 0}}; });
//   run->AddEvent(0.5f, "FootstepEvent", -0.4f);
#include <cstddef>
#include <functional>
#include <span>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// An offset from a part's rest pose: position added, rotation applied after the rest
// rotation, scale multiplied.
struct PartPose {
  glm::vec3 position{0};
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 scale{1};

  static PartPose Blend(const PartPose& a, const PartPose& b, float weight);
};

// A key of a keyframe track. Rotation is in Euler degrees (the engine's z, x, y order) and
// interpolated per angle, so a key pair 0 -> 360 is a full turn.
struct Keyframe {
  float time = 0;  // normalised
  glm::vec3 position{0};
  glm::vec3 euler{0};
  glm::vec3 scale{1};
};

enum class Interpolation { Step, Linear, Smooth };

struct AnimationEvent {
  float time = 0;  // normalised
  std::string method;
  std::optional<float> parameter;
};

class AnimationClip {
 public:
  using Curve = std::function<PartPose(float t)>;
  // Several parts moved by one function of t, for parts that share the work of a sample (one
  // swing driving legs and arms): it sets a pose for each part, in the order the parts are named.
  using Curves = std::function<void(float t, std::span<PartPose> poses)>;
  static constexpr std::size_t kMaxCurvesParts = 16;

  // A length that is not positive is reported; such a clip plays through in no time, once.
  AnimationClip(std::string name, float lengthSeconds, bool loop = false);

  AnimationClip& AddKeys(std::string part, std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AddCurve(std::string part, Curve curve);
  AnimationClip& AddCurves(std::vector<std::string> parts, Curves curves);
  AnimationClip& AddEvent(float normalizedTime, std::string method);
  AnimationClip& AddEvent(float normalizedTime, std::string method, float parameter);

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }
  bool Loops() const { return _loop; }
  // False for a clip of no length: it has no duration to play over.
  bool HasDuration() const { return _length > 0; }

  std::size_t TrackCount() const { return _tracks.size(); }
  const std::string& TrackPart(std::size_t track) const { return _tracks[track].part; }
  PartPose Sample(std::size_t track, float t) const;
  // Every track at t into poses[parts[track]] (a part of -1 is skipped); a function of several
  // parts runs once for all of them.
  void SampleInto(float t, std::span<const int> parts, std::span<PartPose> poses) const;
  // Sorted by time; events at one moment keep the order they were added in.
  const std::vector<AnimationEvent>& Events() const { return _events; }

 private:
  struct Track {
    std::string part;
    std::vector<Keyframe> keys;
    Interpolation interpolation = Interpolation::Linear;
    Curve curve;
    int group = -1;  // index into _groups when the part is one of several moved by one function
    std::size_t slot = 0;
  };
  struct Group {
    Curves curves;
    std::size_t size;
  };

  static PartPose SampleKeys(const Track& track, float t);
  void SampleGroup(int group, float t, std::span<PartPose> poses) const;
  // A second track for one part replaces the first (with a warning).
  void PutTrack(Track track);
  void InsertEvent(AnimationEvent event);
  float CheckedTime(float t, const char* what) const;

  std::string _name;
  float _length;
  bool _loop;
  std::vector<Track> _tracks;
  std::vector<Group> _groups;
  std::vector<AnimationEvent> _events;
};

}  // namespace engine
