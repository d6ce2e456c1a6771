#pragma once
// FloatingRewards: a kill pays where it happens. A gold "+N" rises over the spot and fades,
// then one coin flies from it to the coin counter, whose icon punches as the coin lands.
// Kills close together in place and time merge into one number ("+37" over a crowd), so a
// big moment stays readable. Numbers and coins come from fixed pools made by the builder;
// when every slot is busy the oldest one is taken over.
//
//   rewards->Show(camera.WorldToScreenPoint(at), 7);
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VellTemplate {

class FloatingRewards : public engine::Component {
 public:
  static constexpr float kRise = 60;  // canvas units
  static constexpr float kRiseDuration = 0.6f;
  static constexpr float kFlyDuration = 0.5f;
  static constexpr float kPunchScale = 1.15f;
  static constexpr float kPunchDuration = 0.12f;
  static constexpr float kShadowAlpha = 0.6f;

  // Pools, all children of one full-screen rectangle (this object's).
  // Each number is a rectangle that moves and shows, with its label and, if any, a shadow.
  std::vector<engine::Ref<engine::ui::RectTransform>> numbers;
  std::vector<engine::Ref<engine::ui::Text>> labels;   // one per number
  std::vector<engine::Ref<engine::ui::Text>> shadows;  // one per number, or none
  std::vector<engine::Ref<engine::ui::Image>> coins;
  engine::Ref<engine::ui::RectTransform> coinCounter;  // where coins fly; it punches on arrival
  float mergeRadius = 220;   // canvas units between a kill and a young number that takes it
  float mergeWindow = 0.25f;  // seconds a number keeps taking new kills

  // `screenPoint` in window pixels (a camera's WorldToScreenPoint).
  void Show(glm::vec2 screenPoint, int amount);

  int ShownNumbers() const;
  int FlyingCoins() const;
  // The coins of the number shown `index`-th among the live ones, oldest first; 0 past the end.
  int NumberAmount(int index) const;

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  struct Number {
    float age = -1;  // below 0: free
    int amount = 0;
    int kills = 0;
    glm::vec2 base{0};  // anchored position at birth (the mean of its kills)
  };
  struct Coin {
    float age = -1;
    glm::vec2 from{0}, to{0};
  };

  int MergeTarget(glm::vec2 at) const;
  int FreeNumber() const;
  void StartNumber(int slot, glm::vec2 at, int amount);
  void StepNumber(int slot, float dt);
  void LaunchCoin(glm::vec2 from);
  void StepCoin(int slot, float dt);
  void StepPunch(float dt);
  void Write(int slot, int amount);
  engine::ui::Text* LabelOf(const std::vector<engine::Ref<engine::ui::Text>>& list, int slot) const;
  glm::vec2 LocalPoint(engine::ui::RectTransform& rect, glm::vec2 screenPoint) const;

  std::vector<Number> _numbers;
  std::vector<Coin> _coins;
  float _punchAge = -1;
};

}  // namespace VellTemplate
