#pragma once
// Camera: a perspective view from its object's transform, looking along the transform's
// forward (+z) with its up (+y). Screen points are window pixels with the origin at the top
// left, as engine::Input reports pointers; the screen is the window (Input::WindowSize).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"
#include "engine/render/Textures.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  // Width over height that the view must always take in side to side: on a narrower window
  // (a tall phone) the vertical field of view widens until the view is that wide; 0: never.
  float referenceAspect = 0;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1};
  // The main camera is flagged here or tagged "MainCamera".
  bool isMain = false;
  // Draws into this texture (of Textures::AddRenderTarget) instead of the window, before the
  // window's frame; such a camera is never the main one. 0: the window.
  TextureId targetTexture = 0;
  // Bit i set: objects on layer i are drawn.
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  bool Draws(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

  // The first enabled camera, in the order they were enabled, that is flagged or tagged main;
  // nullptr when there is none (or no engine).
  static Camera* Main();

  glm::vec2 PixelSize() const;  // the window (or the target texture), never zero
  float Aspect() const;
  // The vertical field of view drawn with, in degrees: fieldOfView, widened for referenceAspect.
  float EffectiveFieldOfView() const;
  // World to view space with GL's convention (looking down -z); the view flips our +z forward.
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  // Made again only when what it is made of changed (screen points are asked for often).
  glm::mat4 ViewProjectionMatrix() const;

  // x, y: window pixels (top left origin); z: distance in front of the camera along its
  // forward (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The inverse: a window point at a distance z in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // From the near plane through the window point; the direction is normalised.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;
  void Inspect(Inspector& inspector) const override;

 private:
  // Everything the view-projection is made of, compared bit for bit.
  struct ViewKey {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec2 pixels;
    float fieldOfView, referenceAspect, nearClipPlane, farClipPlane;
  };

  // The view direction through a window point, in the camera's own axes (z = 1).
  glm::vec3 LocalDirection(glm::vec2 screen) const;

  mutable ViewKey _viewKey{};
  mutable glm::mat4 _viewProjection{0};
  mutable bool _hasViewProjection = false;
};

}  // namespace engine
