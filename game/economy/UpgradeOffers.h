#pragma once
// UpgradeOffers: the start screen's upgrade cards as the player reads them. While an upgrade
// costs more than the coins owned its card is greyed and says how many coins are missing (a
// press still opens the free-coins offer); at its last level the card shows a finished "MAX"
// instead of a price; the new-soldier bar is put away once every guard of the roster is in
// play. It only shows what UpgradeManager decides and changes none of it.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UpgradeManager;

class UpgradeOffers : public engine::Component {
 public:
  // One card's changing parts.
  struct Card {
    engine::Ref<engine::ui::Image> face;         // the upgrade button's face
    engine::Ref<engine::SceneObject> offer;      // its "UPGRADE" and price
    engine::Ref<engine::ui::Text> missingText;   // "NEED 40 MORE"
    engine::Ref<engine::SceneObject> maxBadge;   // "MAX"
  };
  static constexpr glm::vec4 kGreyed{0.55f, 0.58f, 0.62f, 1};

  Card guardCard;
  Card energyCard;
  engine::Ref<engine::SceneObject> rosterBar;  // the new-soldier box
  engine::Ref<UpgradeManager> upgrades;

  // What the cards show, for scripts: coins still missing (0 when affordable or finished).
  int guardMissing = 0;
  int energyMissing = 0;
  bool guardAtMax = false;
  bool energyAtMax = false;
  bool rosterFull = false;

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

  // The text for `coins` missing, in the current language.
  static std::string MissingLabel(int coins);

 private:
  void Show(Card& card, glm::vec4 faceColor, int level, const std::vector<int>& costs, float money, int& missing,
            bool& atMax) const;

  glm::vec4 _guardFace{1};
  glm::vec4 _energyFace{1};
};
