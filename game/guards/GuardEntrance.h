#pragma once
// GuardEntrance: a guard just taken into the roster comes out of the castle's gate and walks to
// its post, then turns to face the field as it stood there. Only what is seen: the guard is in
// play (active, counted) from the moment it is taken, and the walk ends on its post exactly.
//
//   GuardEntrance::WalkToPost(guard, gate, 1.2f);  // the guard's transform is at its post
#include <glm/vec3.hpp>

class Guard;

class GuardEntrance {
 public:
  static void WalkToPost(Guard& guard, glm::vec3 from, float duration);
};
