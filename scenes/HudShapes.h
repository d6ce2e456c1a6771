#pragma once
// HudShapes: the plain white shapes the HUD draws its panels, buttons and icons with, tinted by
// each image's colour. Made once per size and kept (made again if the texture table was cleared).
#include <glm/vec2.hpp>

#include "engine/ui/Sprite.h"

class HudShapes {
 public:
  // A rectangle of `size` canvas units with corners of `radius`, drawn without stretched corners.
  static engine::ui::Sprite RoundedRect(glm::vec2 size, float radius);
  static engine::ui::Sprite Circle();
  static engine::ui::Sprite Star();
  // A ring of the given thickness, as a fraction of the radius.
  static engine::ui::Sprite Ring(float thickness = 0.22f);
  // Soft rays from the centre, fading outwards: the shine behind a reward.
  static engine::ui::Sprite Shine(int rays = 12);
  // Clear in the middle, rising towards the edges: a glow round the whole screen.
  static engine::ui::Sprite Vignette();
};
