#pragma once
// Energy: what every obstacle spends. It refills continuously from the level's start at the
// bought regeneration speed (times `rewardSpeed` after the full-energy reward) and is drawn as
// a fill bar and a "current/max" label every frame.
//
//   if (energy->energy >= 3) energy->ChangeEnergy(-3);
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Energy : public engine::Component {
 public:
  float maxEnergy = 100;
  float energy = 50;
  engine::Ref<engine::ui::Image> energyBar;
  engine::Ref<engine::ui::Text> energyText;
  engine::Ref<engine::SceneObject> bar2x;
  float rewardSpeed = 1;

  // Adds `amount` (negative to spend) and keeps the result within [0, maxEnergy]. Callers
  // check the balance first; the bar follows in the next frame.
  void ChangeEnergy(float amount);
  void OnGameStart();
  float RegenerationSpeed() const { return _regenerationSpeed; }

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void Regenerate();
  void Draw();
  float Clamped(float value) const;

  float _regenerationSpeed = 0;
  // The label for the whole numbers it shows, formatted again only when one of them changes,
  // not every frame (the text is put back if anything else wrote it).
  std::string _label;
  float _labelEnergy = -1;
  float _labelMax = -1;
};
