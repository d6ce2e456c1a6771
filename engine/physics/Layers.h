#pragma once
// Layers: the project's table of named layers. A scene object's layer is an index into it
// (SceneObject::SetLayer); raycasts select layers with a LayerMask.
#include <initializer_list>
#include <string_view>

#include "engine/physics/LayerMask.h"

namespace engine {

class Layers {
 public:
  static constexpr int Default = 0;
  static constexpr int Ditch = 1;         // diggable ground spots; the dig ray sees only these
  static constexpr int Enemy = 2;         // the shatter ray of the freeze sees only these
  static constexpr int Ground = 3;        // battlefield floor under the drag placement
  static constexpr int Floor = 4;         // raised floor pieces the drag placement may also draw on
  static constexpr int UI = 5;
  static constexpr int IgnoreRaycast = 6;
  static constexpr int Showcase = 7;      // models drawn only by the camera of a screen's picture
  static constexpr int Wound = 8;         // the volume round an enemy's body that only bullets answer to
  static constexpr int Bullet = 9;        // the guards' bullets

  // The layer with this name, or -1 when the table has none.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" for an unnamed or out-of-range index.
  static std::string_view LayerToName(int layer);
  // The mask of the named layers; an unknown name logs a warning and is left out.
  static LayerMask Mask(std::initializer_list<std::string_view> names);
  // What a raycast sees when it names no mask: every layer but "Ignore Raycast", the wounds and
  // the bullets.
  static constexpr LayerMask DefaultRaycastLayers() {
    return ~(LayerMask::Of(IgnoreRaycast) | LayerMask::Of(Wound) | LayerMask::Of(Bullet));
  }
};

}  // namespace engine
