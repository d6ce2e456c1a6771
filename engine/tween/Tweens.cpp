/*
 * Builds the tweens and sequences that game code asks for and passes kill and query calls on to
 * the runner. A making call checks its numbers, wraps the transform or the caller's functions in a
 * core, and ends in Start, which gives the core to the runner and returns its handle. Nothing
 * moves during the call itself: the runner's Step advances the core later. Transform tweens are
 * filed under the transform's scene object, which is how the kill and query calls find them again.
 * Making a tween may create the runner, while killing and asking only use one that already exists.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/JumpTween.h"
#include "engine/tween/KeyframeTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/RotationTween.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTween.h"

namespace engine::Tweens {
namespace {

// NaN fails the `>= 0` test and infinity fails isfinite, so both become 0, as -1 does. A
// zero-length tween is still made, and it ends no sooner than the runner's next step because Add
// only stores it. `what` is the public function's name, used for the warning.
float CheckedDuration(std::string_view what, float duration) {
  if (duration >= 0 && std::isfinite(duration)) return duration;
  Log::Warning("Tweens.{}: {} is not a duration of 0 or more seconds; it ends at once", what, duration);
  return 0;
}

// Hands a new core to the runner, or refuses it (with the reason) and returns an empty handle.
Tween Start(std::string_view what, std::unique_ptr<TweenCore> core) {
  // Get makes the runner on first use, so the first tween of a run also installs the per-frame
  // hook. The core was built before this call, so a duration warning can appear even when the
  // tween is then refused.
  TweenRunner* runner = TweenRunner::Get();
  if (!runner) {
    Log::Warning("Tweens.{}: no engine is running; no tween made", what);
    return {};
  }
  // Step would drop such a tween silently; testing here gives the caller a warning and an empty
  // handle instead. The refused core is destroyed on return, together with the functions it holds.
  if (!core->TargetAlive()) {
    Log::Warning("Tweens.{}: the target is destroyed; no tween made", what);
    return {};
  }
  return runner->Add(std::move(core));
}

template <class T>
Tween Value(std::string_view what, const Object& target, std::function<T()> getter, std::function<void(T)> setter,
            T to, float duration) {
  return Start(what, std::make_unique<ValueTween<T>>(target, std::move(getter), std::move(setter), to,
                                                     CheckedDuration(what, duration)));
}

// The target is the scene object, not the transform, so the tween ends with that object and both
// Kill overloads find it.
Tween Vector(std::string_view what, Transform& t, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
             glm::vec3 to, float duration) {
  return Value<glm::vec3>(what, t.GetSceneObject(), std::move(get), std::move(set), to, duration);
}

// `axis` indexes the vector directly and must be 0, 1 or 2.
Tween Axis(std::string_view what, Transform& t, bool world, int axis, float to, float duration) {
  Transform* p = &t;
  auto get = [p, world, axis] { return (world ? p->Position() : p->LocalPosition())[axis]; };
  auto set = [p, world, axis](float v) {
    // The position is read afresh at each step so that only one component changes: with (1, 2, 3),
    // axis 1 and v = 5 it writes (1, 5, 3). MoveX and MoveY can therefore run on one transform
    // together, where writing back a stored position would undo the other's work.
    glm::vec3 pos = world ? p->Position() : p->LocalPosition();
    pos[axis] = v;
    if (world) p->SetPosition(pos);
    else p->SetLocalPosition(pos);
  };
  return Value<float>(what, t.GetSceneObject(), get, set, to, duration);
}

// Treats the angles as a plain vector, so the size and sign of each one count: from 0 to 270 about
// z goes the long way round.
Tween EulerRotate(std::string_view what, Transform& t, bool world, glm::vec3 to, float duration) {
  Transform* p = &t;
  auto get = [p, world] { return world ? p->EulerAngles() : p->LocalEulerAngles(); };
  auto set = [p, world](glm::vec3 e) {
    if (world) p->SetEulerAngles(e);
    else p->SetLocalEulerAngles(e);
  };
  return Vector(what, t, get, set, to, duration);
}

Tween Quaternion(std::string_view what, Transform& t, bool world, glm::quat to, float duration) {
  return Start(what, std::make_unique<RotationTween>(t, world, to, CheckedDuration(what, duration)));
}

Tween MakePath(std::string_view what, Transform& t, bool world, std::vector<glm::vec3> waypoints, float duration,
               PathType type) {
  // Refused before the duration is checked, so an empty path gives one warning and no core. A
  // single waypoint is enough.
  if (waypoints.empty()) {
    Log::Warning("Tweens.{}: no waypoints for '{}'; no tween made", what, t.GetSceneObject().Name());
    return {};
  }
  return Start(what, std::make_unique<PathTween>(t, world, std::move(waypoints), type, CheckedDuration(what, duration)));
}

Tween MakeJump(std::string_view what, Transform& t, bool world, glm::vec3 to, float power, int jumps, float duration) {
  // Zero and negative counts both become 1, so JumpTween is given at least one hop.
  if (jumps < 1) {
    Log::Warning("Tweens.{}: {} jumps for '{}'; it makes one", what, jumps, t.GetSceneObject().Name());
    jumps = 1;
  }
  return Start(what, std::make_unique<JumpTween>(t, world, to, power, jumps, CheckedDuration(what, duration)));
}

Tween Punch(std::string_view what, Transform& t, KeyframeProperty property, glm::vec3 punch, float duration,
            int vibrato, float elasticity) {
  // Checked once up front because both the offsets and the tween need the same duration. Checking
  // inside each argument would warn twice, and a bad value must not reach PunchOffsets.
  duration = CheckedDuration(what, duration);
  return Start(what, std::make_unique<KeyframeTween>(
                         t, property, KeyframeTween::PunchOffsets(punch, vibrato, elasticity, duration), duration));
}

Tween Shake(std::string_view what, Transform& t, KeyframeProperty property, float duration, glm::vec3 strength,
            int vibrato, float randomness, bool fadeOut) {
  duration = CheckedDuration(what, duration);
  return Start(what, std::make_unique<KeyframeTween>(
                         t, property, KeyframeTween::ShakeOffsets(strength, vibrato, randomness, fadeOut, duration),
                         duration));
}

}  // namespace

Tween Move(Transform& t, glm::vec3 to, float duration) {
  // The lambdas outlive this call and hold a raw pointer to the transform. This relies on the
  // runner testing the target before each step, so that they are not called once the scene object
  // is gone.
  Transform* p = &t;
  return Vector("Move", t, [p] { return p->Position(); }, [p](glm::vec3 v) { p->SetPosition(v); }, to, duration);
}

Tween LocalMove(Transform& t, glm::vec3 to, float duration) {
  Transform* p = &t;
  return Vector("LocalMove", t, [p] { return p->LocalPosition(); }, [p](glm::vec3 v) { p->SetLocalPosition(v); }, to,
                duration);
}

// The flag picks world or local space and the number picks x, y or z.
Tween MoveX(Transform& t, float to, float duration) { return Axis("MoveX", t, true, 0, to, duration); }
Tween MoveY(Transform& t, float to, float duration) { return Axis("MoveY", t, true, 1, to, duration); }
Tween MoveZ(Transform& t, float to, float duration) { return Axis("MoveZ", t, true, 2, to, duration); }
Tween LocalMoveX(Transform& t, float to, float duration) { return Axis("LocalMoveX", t, false, 0, to, duration); }
Tween LocalMoveY(Transform& t, float to, float duration) { return Axis("LocalMoveY", t, false, 1, to, duration); }
Tween LocalMoveZ(Transform& t, float to, float duration) { return Axis("LocalMoveZ", t, false, 2, to, duration); }

Tween Scale(Transform& t, glm::vec3 to, float duration) {
  Transform* p = &t;
  return Vector("Scale", t, [p] { return p->LocalScale(); }, [p](glm::vec3 v) { p->SetLocalScale(v); }, to, duration);
}

Tween Scale(Transform& t, float uniform, float duration) { return Scale(t, glm::vec3(uniform), duration); }

Tween Rotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  if (mode == RotateMode::Euler) return EulerRotate("Rotate", t, true, eulerDegrees, duration);
  // As a quaternion, a full turn is the same orientation as none: from 0, a target of 270 about z
  // turns 90 degrees backwards, and 360 does not turn at all. Use Euler mode for spins.
  return Quaternion("Rotate", t, true, EulerToQuat(eulerDegrees), duration);
}

Tween LocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
  if (mode == RotateMode::Euler) return EulerRotate("LocalRotate", t, false, eulerDegrees, duration);
  return Quaternion("LocalRotate", t, false, EulerToQuat(eulerDegrees), duration);
}

Tween Rotate(Transform& t, glm::quat to, float duration) { return Quaternion("Rotate", t, true, to, duration); }
Tween LocalRotate(Transform& t, glm::quat to, float duration) {
  return Quaternion("LocalRotate", t, false, to, duration);
}

// The point is taken by value, so an object that moves away from it afterwards is not followed.
Tween LookAt(Transform& t, glm::vec3 worldPoint, float duration, AxisConstraint constraint, glm::vec3 up) {
  return Start("LookAt",
               RotationTween::LookAt(t, worldPoint, CheckedDuration("LookAt", duration), constraint, up));
}

// The waypoints are taken by value and moved down into the core; a caller that passes its own
// vector keeps it unchanged.
Tween Path(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathType type) {
  return MakePath("Path", t, true, std::move(waypoints), duration, type);
}

Tween LocalPath(Transform& t, std::vector<glm::vec3> waypoints, float duration, PathType type) {
  return MakePath("LocalPath", t, false, std::move(waypoints), duration, type);
}

Tween Jump(Transform& t, glm::vec3 to, float power, int jumps, float duration) {
  return MakeJump("Jump", t, true, to, power, jumps, duration);
}

Tween LocalJump(Transform& t, glm::vec3 to, float power, int jumps, float duration) {
  return MakeJump("LocalJump", t, false, to, power, jumps, duration);
}

// Punches and shakes work on local properties, unlike Move and Rotate, which work in world space.
Tween PunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch("PunchPosition", t, KeyframeProperty::LocalPosition, punch, duration, vibrato, elasticity);
}

Tween PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Punch("PunchScale", t, KeyframeProperty::LocalScale, punch, duration, vibrato, elasticity);
}

Tween PunchRotation(Transform& t, glm::vec3 punchDegrees, float duration, int vibrato, float elasticity) {
  return Punch("PunchRotation", t, KeyframeProperty::LocalRotation, punchDegrees, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake("ShakePosition", t, KeyframeProperty::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}

Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  // The explicit vec3 selects the other overload; passing the float on would call this same
  // function without end. A strength of 2 becomes (2, 2, 2), and the rotation and scale versions
  // work alike.
  return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake("ShakeRotation", t, KeyframeProperty::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}

Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
  return Shake("ShakeScale", t, KeyframeProperty::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}

Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

// Only `target` is watched for destruction. Whatever else the getter and setter capture must live
// as long as the tween does.
Tween Float(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration) {
  return Value<float>("Float", target, std::move(getter), std::move(setter), to, duration);
}

Tween Vector2(Object& target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 to,
              float duration) {
  return Value<glm::vec2>("Vector2", target, std::move(getter), std::move(setter), to, duration);
}

Tween Vector3(Object& target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 to,
              float duration) {
  return Value<glm::vec3>("Vector3", target, std::move(getter), std::move(setter), to, duration);
}

Tween Color(Object& target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 to,
            float duration) {
  return Value<glm::vec4>("Color", target, std::move(getter), std::move(setter), to, duration);
}

// Has no getter, because the start is given here instead of being read from the target. The target
// still decides how long onValue may be called.
Tween To(Object& target, float from, float to, float duration, std::function<void(float)> onValue) {
  return Start("To", ValueTween<float>::Fixed(target, from, to, CheckedDuration("To", duration), std::move(onValue)));
}

// When Start refuses, the Sequence wraps an empty handle. Otherwise the sequence is already with
// the runner, which advances it from a following step without a separate start call.
Sequence NewSequence(Object& target) { return Sequence(Start("NewSequence", std::make_unique<SequenceCore>(target))); }

int Kill(const Object& target, bool complete) {
  // Current rather than Get, so that asking to stop tweens does not create a runner just to find
  // it empty.
  TweenRunner* runner = TweenRunner::Current();
  // Matches by object id. A tween told to complete from inside its own callback is counted too,
  // although it completes only after that callback returns.
  return runner ? runner->KillTarget(target.Id(), complete) : 0;
}

// Goes through the scene object because transform tweens are filed there. A value tween made on
// some other object, such as a component, has to be killed through that object.
int Kill(const Transform& t, bool complete) { return Kill(t.GetSceneObject(), complete); }
// The kill callback still runs, after the complete callback, since completing is a kill that first
// jumps to the end.
int Complete(const Object& target) { return Kill(target, true); }
int Complete(const Transform& t) { return Kill(t, true); }

// A tween that has finished but is not yet marked dead gives false here, while ActiveCount still
// includes it.
bool IsTweening(const Object& target) {
  TweenRunner* runner = TweenRunner::Current();
  return runner && runner->IsTweening(target.Id());
}

bool IsTweening(const Transform& t) { return IsTweening(t.GetSceneObject()); }

int KillAll(bool complete) {
  TweenRunner* runner = TweenRunner::Current();
  return runner ? runner->KillAll(complete) : 0;
}

std::size_t ActiveCount() {
  TweenRunner* runner = TweenRunner::Current();
  return runner ? runner->ActiveCount() : 0;
}

}  // namespace engine::Tweens
