/*
 * Moves a guard from a start point to the post where its transform already stands. The pose is
 * saved first, because the jump back and the turn overwrite it; the tween then returns the guard
 * to that post and its end restores the rotation.
 */
#include "game/guards/GuardEntrance.h"

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/guards/Guard.h"

void GuardEntrance::WalkToPost(Guard& guard, glm::vec3 from, float duration) {
  engine::Transform& t = guard.GetTransform();
  const glm::vec3 post = t.LocalPosition();
  const glm::quat standing = t.LocalRotation();
  // No time or no distance to walk: the guard simply stays at its post.
  if (duration <= 0 || glm::length(post - from) < 1e-3f) return;
  t.SetLocalPosition(from);
  // LookAt takes a world point, while the post is in the parent's space.
  t.LookAt(t.Parent() ? t.Parent()->TransformPoint(post) : post);
  auto* animator = guard.GetSceneObject().GetComponent<engine::Animator>();
  if (animator) animator->SetTrigger("walk");
  engine::Ref<engine::Animator> walker(animator);
  engine::Transform* moved = &t;
  engine::Tweens::LocalMove(t, post, duration).SetEase(engine::Ease::Linear).OnComplete([moved, standing, walker] {
    moved->SetLocalRotation(standing);
    if (walker) walker->SetTrigger("stand");
  });
}
