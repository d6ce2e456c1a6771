/*
 * Polls the upgrade manager on every update and turns its levels, costs and money into what two
 * cards display. Start stores both face colours and then runs Update, which passes each card
 * through Show and afterwards sets the roster bar. Show works out the missing coins and the
 * last-level flag first, since the colour, the visible objects and the label all follow from them.
 * Without a manager, Update leaves everything as it was.
 */
#include "game/economy/UpgradeOffers.h"

#include <cmath>
#include <string>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "game/economy/UpgradeManager.h"
#include "presentation/localization/TeskLocalization.h"

namespace {

void SetActive(engine::SceneObject* object, bool active) {
  if (object && object->ActiveSelf() != active) object->SetActive(active);
}

glm::vec4 FaceColor(const UpgradeOffers::Card& card) { return card.face ? card.face->color : glm::vec4(1); }

}  // namespace

void UpgradeOffers::Start() {
  // Must be read before the first Update, which may grey the faces; Show needs the original colour
  // to restore them.
  _guardFace = FaceColor(guardCard);
  _energyFace = FaceColor(energyCard);
  Update();  // the first frame already shows the right cards
}

void UpgradeOffers::Update() {
  const UpgradeManager* manager = upgrades.Get();
  if (!manager) return;
  Show(guardCard, _guardFace, manager->guardsLevel, manager->guardsUpgradeCosts, manager->money, guardMissing, guardAtMax);
  Show(energyCard, _energyFace, manager->energyRegenerationLevel, manager->energyRegenerationUpgradeCosts, manager->money,
       energyMissing, energyAtMax);
  rosterFull = manager->ActiveGuardAmount() >= static_cast<int>(manager->guards.size());
  SetActive(rosterBar.Get(), !rosterFull);
}

void UpgradeOffers::Show(Card& card, glm::vec4 faceColor, int level, const std::vector<int>& costs, float money,
                         int& missing, bool& atMax) const {
  // The same last level as the upgrade's own: its button does nothing from there on.
  atMax = costs.empty() || level >= static_cast<int>(costs.size()) - 1;
  // With three costs, levels 0 and 1 have a price and level 2 is already the last, so the index
  // stays in range; a negative level counts as free.
  const float price = atMax || level < 0 ? 0.0f : static_cast<float>(costs[static_cast<std::size_t>(level)]);
  // Rounds up so that a fraction still counts as a missing coin: price 50 with 10.5 owned leaves
  // 39.5, shown as 40.
  missing = atMax ? 0 : static_cast<int>(std::ceil(std::max(price - money, 0.0f)));
  if (card.face) card.face->color = atMax || missing > 0 ? kGreyed : faceColor;
  SetActive(card.offer.Get(), !atMax);
  SetActive(card.maxBadge.Get(), atMax);
  if (engine::ui::Text* text = card.missingText.Get()) {
    SetActive(&text->GetSceneObject(), missing > 0);
    if (missing > 0) text->text = MissingLabel(missing);
  }
}

std::string UpgradeOffers::MissingLabel(int coins) {
  // The translation carries "{0}" where the number goes; a table without it still reads.
  std::string label = TeskLocalization::Get("NEED {0} MORE");
  const std::size_t at = label.find("{0}");
  const std::string number = std::to_string(coins);
  // The 3 is the length of "{0}", and only its first occurrence is replaced.
  return at == std::string::npos ? label + " " + number : label.replace(at, 3, number);
}

void UpgradeOffers::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, guardMissing, energyMissing, guardAtMax, energyAtMax, rosterFull);
}
