#pragma once
// Tweens: the flat API for making and stopping tweens. Every tween has a target: transform
// tweens belong to the transform's scene object, value tweens to the object whose value they
// change. A tween whose target is destroyed ends quietly, without callbacks. The default ease
// is OutQuad; durations are seconds of scaled time unless the tween is SetUnscaled.
//
//   Tweens::Scale(window, 1.0f, 0.5f).SetEase(Ease::OutBack).SetUnscaled();
//   Tweens::Kill(rock.GetTransform());
#include <cstddef>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Transform;

namespace Tweens {

// Position, world or local; one axis of it (a ground piece that sinks and rises: LocalMoveY).
Tween Move(Transform& transform, glm::vec3 to, float duration);
Tween LocalMove(Transform& transform, glm::vec3 to, float duration);
Tween MoveX(Transform& transform, float to, float duration);
Tween MoveY(Transform& transform, float to, float duration);
Tween MoveZ(Transform& transform, float to, float duration);
Tween LocalMoveX(Transform& transform, float to, float duration);
Tween LocalMoveY(Transform& transform, float to, float duration);
Tween LocalMoveZ(Transform& transform, float to, float duration);

// Local scale.
Tween Scale(Transform& transform, glm::vec3 to, float duration);
Tween Scale(Transform& transform, float uniform, float duration);

// Rotation to Euler angles in degrees (world or local), or to a quaternion by the shortest turn.
Tween Rotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween Rotate(Transform& transform, glm::quat to, float duration);
Tween LocalRotate(Transform& transform, glm::quat to, float duration);
// Turns +z to face a world point, as it stands when the tween starts.
Tween LookAt(Transform& transform, glm::vec3 worldPoint, float duration,
             AxisConstraint constraint = AxisConstraint::None, glm::vec3 up = {0, 1, 0});

// Through waypoints, from where the transform stands; position proportional to distance.
// OnWaypoint reports point numbers: 0 is the start (unless it is the first waypoint itself).
Tween Path(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
           PathType type = PathType::Linear);
Tween LocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                PathType type = PathType::Linear);

// To an end point in `jumps` hops that each rise `power` above the straight line.
Tween Jump(Transform& transform, glm::vec3 to, float power, int jumps, float duration);
Tween LocalJump(Transform& transform, glm::vec3 to, float power, int jumps, float duration);

// A punch out along `punch` and back, swinging `vibrato` times a second; elasticity 0 to 1
// is how far the swings overshoot the other way. Ends at the start value.
Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1);

// A shake within `strength` per axis (rotation: degrees), `vibrato` swings a second,
// randomness 0 (strict back and forth) to 180; fading out to rest by default. Ends at the
// start value. The swings are drawn from engine::Random when the shake is made.
Tween ShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// Any value of the target through a getter (read when the tween starts) and a setter:
// a fill amount, an alpha, a volume, an anchored x, a colour.
Tween Float(Object& target, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration);
Tween Vector2(Object& target, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
              glm::vec2 to, float duration);
Tween Vector3(Object& target, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
              glm::vec3 to, float duration);
Tween Color(Object& target, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
            glm::vec4 to, float duration);
// A plain number from `from` to `to`, handed to onValue at every step.
Tween To(Object& target, float from, float to, float duration, std::function<void(float)> onValue);

// An empty timeline to Append, Join and Insert into.
Sequence NewSequence(Object& target);

// Ends every tween of the target (sequences on it included, tweens inside sequences not):
// `complete` jumps each to its end first and calls its complete callback. Returns how many.
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& transform, bool complete = false);
int Complete(const Object& target);
int Complete(const Transform& transform);
bool IsTweening(const Object& target);
bool IsTweening(const Transform& transform);
int KillAll(bool complete = false);
// Running top-level tweens and sequences.
std::size_t ActiveCount();

}  // namespace Tweens
}  // namespace engine
