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
  float cardSpacing = 190;

  // The kinds of the level to play, regular ones first, the boss last; "new" marks the unmet.
  struct Entry {
    std::string kind;
    bool isNew = false;
    bool isBoss = false;
  };
  const std::vector<Entry>& Entries() const { return _entries; }

  void Start() override;
  void OnGameStart();
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void ReadLevel();
  void Show();
  engine::Routine HideLater();
  std::string Kinds(bool onlyNew) const;

  std::vector<Entry> _entries;
};

}  // namespace VellTemplate
