#pragma once
// EnemyPreview: the strip that shows what the level brings, from its spawner's kinds (and the
// giant on a boss level), with a "new" badge on a kind the player has not faced yet. It shows
// on the start screen, before anything spawns, stays a few seconds into play, then goes; the
// kinds are met (MetEnemies) as the level starts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace VellTemplate {

class EnemyPreview : public engine::Component {
 public:
  static constexpr float kShownInPlay = 3;  // seconds into the level

  struct Card {
    engine::Ref<engine::SceneObject> self;
    engine::Ref<engine::ui::Text> name;
    engine::Ref<engine::ui::Text> symbol;
    engine::Ref<engine::SceneObject> newBadge;
    engine::Ref<engine::SceneObject> giantBadge;
  };

  engine::Ref<engine::SceneObject> strip;
  std::vector<Card> cards;  // as many as a level may bring; the unused are hidden
  float cardSpacing = 190;  // centre to centre at full size
  float edgeMargin = 20;    // kept clear at each side of the safe area

  // The scale the cards are drawn at: 1, or less where the row at full size is wider than the
  // safe area (six kinds in a portrait window).
  float CardScale() const { return _cardScale; }

  // The kinds of the level to play, regular ones first, the boss last; "new" marks the unmet.
  struct Entry {
    std::string kind;
    bool isNew = false;
    bool isBoss = false;
  };
  const std::vector<Entry>& Entries() const { return _entries; }

  void Start() override;
  void LateUpdate() override;
  void OnGameStart();
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ReadLevel();
  void Show();
  // Spreads the shown cards evenly about the strip's middle, shrunk to fit the width.
  void LayOut(float width);
  float AvailableWidth() const;
  engine::Routine HideLater();
  std::string Kinds(bool onlyNew) const;

  std::vector<Entry> _entries;
  std::size_t _shown = 0;
  float _laidOutWidth = -1;
  float _cardScale = 1;
};

}  // namespace VellTemplate
