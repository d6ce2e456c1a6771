/*
 * Builds the light's view-projection from scratch on each call: first the eight corners of the
 * camera slice, then a sphere around their mean, then a box along the light that holds the sphere.
 * A final shift of the projection lines it up with the shadow map's texels.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 ShadowFit::Compute(const ShadowView& view, float shadowDistance, glm::vec3 lightDirection, int mapSize) {
  const float nearPlane = std::max(view.nearPlane, 1e-3f);
  const float farPlane = std::max(shadowDistance, nearPlane + 1e-3f);
  const float tanHalf = std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 179.0f)) * 0.5f);
  glm::vec3 corners[8];
  int k = 0;
  for (float d : {nearPlane, farPlane}) {
    const glm::vec3 centre = view.position + view.forward * d;
    const float halfH = tanHalf * d, halfW = halfH * view.aspect;
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners[k++] = centre + view.right * (sx * halfW) + view.up * (sy * halfH);
  }
  glm::vec3 centre(0);
  for (const glm::vec3& c : corners) centre += c;
  centre /= 8.0f;
  float radius = 0;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // A radius of 41.3 becomes 42, so tiny rounding differences as the camera turns seldom change
  // the texel size.
  radius = std::ceil(radius);

  const glm::vec3 dir = glm::normalize(lightDirection);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light takes
  // Z instead.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 eye = centre - dir * (radius + kCasterMargin);
  const glm::mat4 lightView = glm::lookAt(eye, centre, up);
  // The depth range ends at the sphere's far side: with radius 42 the eye is 122 from the centre
  // and the far plane is at 164.
  glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * radius + kCasterMargin);

  // Snap the world origin to a texel so the map's grid stays fixed in the world.
  const glm::mat4 viewProjection = projection * lightView;
  // Clip space is 2 wide, so a 2048 map has 1024 texels per clip unit.
  const float texels = static_cast<float>(std::max(mapSize, 1)) * 0.5f;
  const glm::vec4 origin = viewProjection * glm::vec4(0, 0, 0, 1);
  const glm::vec2 scaled = glm::vec2(origin) * texels;
  const glm::vec2 offset = (glm::round(scaled) - scaled) / texels;
  // An orthographic projection leaves w at 1, so adding to the translation column moves the result
  // by exactly this offset.
  projection[3][0] += offset.x;
  projection[3][1] += offset.y;
  return projection * lightView;
}

}  // namespace engine
