/*
 * Turns an object's transform and the lens settings into matrices, and converts points between the
 * world and the screen. PixelSize feeds Aspect, which feeds the effective field of view, and that
 * one angle serves both the projection and the screen-to-world path, so the two directions agree.
 * Cameras enter the RenderWorld when enabled and leave it when disabled; Main searches that list.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

// Past these the projection degenerates.
float FieldOfViewRadians(float degrees) { return glm::radians(std::clamp(degrees, 1.0f, 179.0f)); }

}  // namespace

Camera* Camera::Main() {
  RenderWorld* world = RenderWorld::Current();
  if (!world) return nullptr;
  for (Camera* camera : world->Cameras())
    if (camera->IsActiveAndEnabled() && !camera->targetTexture &&
        (camera->isMain || camera->GetSceneObject().CompareTag("MainCamera")))
      return camera;
  return nullptr;
}

glm::vec2 Camera::PixelSize() const {
  // A target id that finds no texture falls back to the window's size. The minimum of one pixel
  // keeps Aspect and the screen conversions from dividing by zero.
  if (const Bitmap* target = targetTexture ? Textures::Get(targetTexture) : nullptr)
    return glm::max(glm::vec2(target->width, target->height), glm::vec2(1));
  return glm::max(Input::WindowSize(), glm::vec2(1));
}

float Camera::Aspect() const {
  const glm::vec2 size = PixelSize();
  return size.x / size.y;
}

float Camera::EffectiveFieldOfView() const {
  const float degrees = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float aspect = Aspect();
  if (referenceAspect <= 0 || aspect >= referenceAspect) return degrees;
  // Width follows tan(half angle) * aspect, so keeping the reference width means scaling the
  // tangent, not the angle. With 60 degrees, a reference of 2 and an aspect of 1, the tangent goes
  // from 0.577 to 1.155 and the result is about 98 degrees.
  const float tanHalf = std::tan(glm::radians(degrees) * 0.5f) * referenceAspect / aspect;
  return std::min(glm::degrees(2 * std::atan(tanHalf)), 179.0f);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Rotation and position only: a scaled camera object does not distort the view.
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // The flip comes after the inverse, so it acts on camera axes: a point 5 units ahead ends at z =
  // -5.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
  // A near plane of zero, or a far plane equal to it, would make the projection divide by zero;
  // far is pushed at least 0.1% beyond near.
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(FieldOfViewRadians(EffectiveFieldOfView()), Aspect(), nearPlane, farPlane);
}

glm::mat4 Camera::ViewProjectionMatrix() const {
  const Transform& t = GetTransform();
  ViewKey key;
  std::memset(&key, 0, sizeof key);  // padding too: the keys are compared as bytes
  key.position = t.Position();
  key.rotation = t.Rotation();
  key.pixels = PixelSize();
  key.fieldOfView = fieldOfView;
  key.referenceAspect = referenceAspect;
  key.nearClipPlane = nearClipPlane;
  key.farClipPlane = farClipPlane;
  // Whatever else ProjectionMatrix or ViewMatrix comes to read must also join the key, or a stale
  // matrix is returned here.
  if (_hasViewProjection && std::memcmp(&key, &_viewKey, sizeof key) == 0) return _viewProjection;
  // Copied as bytes because plain assignment need not carry the zeroed padding, and the next
  // comparison could then miss.
  std::memcpy(&_viewKey, &key, sizeof key);
  _viewProjection = ProjectionMatrix() * ViewMatrix();
  _hasViewProjection = true;
  return _viewProjection;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1);
  const glm::vec2 size = PixelSize();
  // Keeps the division finite for points in the camera's own plane. Behind the camera w is
  // negative and x and y come out mirrored, so callers should check the returned depth.
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const Transform& t = GetTransform();
  const float depth = glm::dot(world - t.Position(), t.Forward());
  // The y axis is turned over because window pixels count downwards: in an 800 x 600 window, ndc
  // (0.5, 0.5) becomes (600, 150).
  return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, depth};
}

glm::vec3 Camera::LocalDirection(glm::vec2 screen) const {
  const glm::vec2 size = PixelSize();
  const float ndcX = screen.x / size.x * 2 - 1;
  const float ndcY = 1 - screen.y / size.y * 2;
  const float tanHalf = std::tan(FieldOfViewRadians(EffectiveFieldOfView()) * 0.5f);
  // Left unnormalised with z = 1, so multiplying by a distance gives a point at exactly that depth
  // along the forward axis, as ScreenToWorldPoint and ScreenPointToRay need.
  return {ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * (LocalDirection(screen) * screen.z);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const Transform& t = GetTransform();
  const glm::vec3 local = LocalDirection(screen);
  // Scaling by the near distance puts the origin on the near plane, not on a sphere around the
  // camera; a negative near value starts the ray at the camera itself.
  const glm::vec3 origin = t.Position() + t.Rotation() * (local * std::max(nearClipPlane, 0.0f));
  return {origin, glm::normalize(t.Rotation() * local)};
}

void Camera::OnEnable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Add(*this);
}

void Camera::OnDisable() {
  if (RenderWorld* world = RenderWorld::Current()) world->Remove(*this);
}

void Camera::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, fieldOfView, referenceAspect, nearClipPlane, farClipPlane, isMain, targetTexture, cullingMask);
}

}  // namespace engine
