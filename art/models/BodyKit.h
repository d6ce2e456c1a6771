#pragma once
// BodyKit: limb and face pieces that the humanoid models share, in a part's own frame (pivot at
// the joint, limbs hanging down -y, front +z), in body units.
#include <glm/glm.hpp>

#include "art/models/LowPolyMesh.h"

namespace art {

class BodyKit {
 public:
  struct Limb {
    float length = 0.76f;
    float width = 0.15f;
    glm::vec4 upper{1};  // thigh or upper arm
    glm::vec4 lower{1};  // shin or forearm
    glm::vec4 end{1};    // boot or hand
  };

  static void Leg(LowPolyMesh& m, const Limb& limb);
  // A boxy leg with a knee plate: robots.
  static void BlockLeg(LowPolyMesh& m, const Limb& limb, glm::vec4 joint);
  static void Arm(LowPolyMesh& m, const Limb& limb);
  // Two eyes on a face whose front is at z = `front`, centred at height y.
  static void Eyes(LowPolyMesh& m, float y, float front, float spacing, glm::vec2 size, glm::vec4 color);
  // A short upright cone pointing along the frame's +y after `euler`: spikes, horns, tusks.
  static void Spike(LowPolyMesh& m, glm::vec3 base, glm::vec3 euler, float radius, float length, glm::vec4 color);
};

}  // namespace art
