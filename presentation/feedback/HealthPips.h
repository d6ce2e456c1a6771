#pragma once
// HealthPips: a row of small pips over an enemy of more than one health while it is hurt, one
// per point of health (at most kMostPips; past that each pip stands for a share). Rows come
// from a pool and follow their enemy on screen; a row lets go when its enemy dies, leaves the
// field or is healed by its next life.
//
//   pips->Show(enemy.GetSceneObject(), enemy.health, enemy.maxHealth, 2.3f);
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace VellTemplate {

class HealthPips : public engine::Component {
 public:
  static constexpr int kMostPips = 10;
  static constexpr glm::vec4 kFullColor{1.00f, 0.30f, 0.25f, 1};
  static constexpr glm::vec4 kEmptyColor{0.10f, 0.10f, 0.12f, 0.55f};

  // Each row's pips are its first kMostPips children, left to right, spaced `pipSpacing` apart.
  std::vector<engine::Ref<engine::ui::RectTransform>> rows;
  float pipSpacing = 26;  // canvas units
  engine::Ref<engine::Camera> cam;

  // `height`: world units above the enemy's origin where the row floats.
  void Show(engine::SceneObject& enemy, int health, int maxHealth, float height);
  void Forget(const engine::SceneObject& enemy);
  int ShownRows() const;
  // The lit pips of the row over `enemy`; -1 when it has none.
  int LitPips(const engine::SceneObject& enemy) const;

  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  struct Row {
    engine::Ref<engine::SceneObject> enemy;
    float height = 0;
    int lit = 0;
  };
  int RowOf(const engine::SceneObject& enemy) const;
  int FreeRow() const;
  void Paint(int slot, int health, int maxHealth);
  void Release(int slot);
  void Follow(int slot);

  std::vector<Row> _rows;
};

}  // namespace VellTemplate
