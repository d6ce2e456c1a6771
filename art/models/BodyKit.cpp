/*
 * Adds limb and face pieces to a mesh the caller owns. Limb heights are mostly fractions of the
 * length, so the parts stretch together, while feet and hands are placed from the far end at -L.
 * Push and Pop are paired, which leaves the caller's frame as it was.
 */
#include "art/models/BodyKit.h"

namespace art {

void BodyKit::Leg(LowPolyMesh& m, const Limb& l) {
  const float L = l.length, w = l.width;
  m.Frustum({0, -0.27f * L, 0}, {w, 0.56f * L, w * 1.05f}, {1.15f, 1.1f}, l.upper);
  m.Frustum({0, -0.72f * L, 0}, {w * 0.86f, 0.36f * L, w * 0.9f}, {1.12f, 1.1f}, l.lower);
  // The foot's centre is half its 0.13 height above -L, so the sole meets -L at any leg length.
  m.Frustum({0, -L + 0.065f, 0.045f}, {w * 1.08f, 0.13f, w * 1.7f}, {0.9f, 0.8f}, l.end, {0, -0.02f});
}

void BodyKit::BlockLeg(LowPolyMesh& m, const Limb& l, glm::vec4 joint) {
  const float L = l.length, w = l.width;
  m.Ball({0, 0, 0}, glm::vec3(w * 0.55f), joint, 6, 4);
  m.Box({0, -0.26f * L, 0}, {w, 0.46f * L, w * 1.1f}, l.upper);
  // The quarter turn about x lays the prism's axis along z, so the knee plate faces front.
  m.Push({0, -0.52f * L, 0.02f}, {90, 0, 0}).Prism({}, w * 0.45f, w * 1.3f, 8, joint).Pop();
  m.Box({0, -0.74f * L, 0}, {w * 1.12f, 0.4f * L, w * 1.2f}, l.lower);
  m.Box({0, -L + 0.06f, 0.06f}, {w * 1.3f, 0.12f, w * 2.0f}, l.end);
}

void BodyKit::Arm(LowPolyMesh& m, const Limb& l) {
  const float L = l.length, w = l.width;
  m.Ball({0, -0.02f, 0}, glm::vec3(w * 0.62f), l.upper, 6, 4);
  m.Frustum({0, -0.26f * L, 0}, {w, 0.5f * L, w}, {1.1f, 1.1f}, l.upper);
  m.Frustum({0, -0.7f * L, 0}, {w * 0.86f, 0.42f * L, w * 0.86f}, {1.12f, 1.12f}, l.lower);
  m.Ball({0, -L + 0.02f, 0.01f}, {w * 0.62f, w * 0.7f, w * 0.62f}, l.end, 6, 4);
}

void BodyKit::Eyes(LowPolyMesh& m, float y, float front, float spacing, glm::vec2 size, glm::vec4 color) {
  for (float side : {-1.0f, 1.0f}) m.Box({side * spacing, y, front}, {size.x, size.y, 0.03f}, color);
}

void BodyKit::Spike(LowPolyMesh& m, glm::vec3 base, glm::vec3 euler, float radius, float length, glm::vec4 color) {
  // Raising the prism by half its length puts its foot, not its middle, at base.
  m.Push(base, euler).Prism({0, length * 0.5f, 0}, radius, length, 5, color, 0).Pop();
}

}  // namespace art
