#include "game/state/EnemyPreview.h"

#include <algorithm>

#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/ui/RectTransform.h"
#include "engine/storage/Prefs.h"
#include "game/enemies/EnemySpawner.h"
#include "game/state/EnemyMarks.h"
#include "game/state/LevelManager.h"
#include "game/state/MetEnemies.h"
#include "presentation/localization/TeskLocalization.h"

namespace VellTemplate {

void EnemyPreview::Start() {
  if (LevelManager* level = LevelManager::instance) level->startEvent.Subscribe(this, [this] { OnGameStart(); });
  ReadLevel();
  Show();
}

void EnemyPreview::ReadLevel() {
  _entries.clear();
  const LevelManager* level = LevelManager::instance;
  const EnemySpawner* spawner = level && level->levelData ? level->levelData->enemySpawner.Get() : nullptr;
  if (!spawner) return;
  const auto add = [this](const EnemyTemplateRef& kind) {
    if (!kind) return;
    const bool listed = std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.kind == kind->name; });
    if (!listed) _entries.push_back({kind->name, !MetEnemies::IsMet(kind->name), kind->isBoss});
  };
  for (const EnemyTemplateRef& kind : spawner->enemyPrefabs) add(kind);
  add(spawner->bossPrefab);
}

void EnemyPreview::Show() {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    const bool used = i < _entries.size();
    engine::SetActive(card.self, used);
    if (!used) continue;
    const Entry& entry = _entries[i];
    const EnemyMark& mark = MarkOf(entry.kind);
    if (card.name) card.name->text = TeskLocalization::Get(entry.kind);
    if (card.symbol) {
      card.symbol->text = mark.symbol;
      card.symbol->color = mark.color;
    }
    engine::SetActive(card.newBadge, entry.isNew);
    engine::SetActive(card.giantBadge, entry.isBoss);
    ++shown;
  }
  _shown = shown;
  LayOut(AvailableWidth());
  engine::SetActive(strip, shown > 0);
}

// A window turned or resized while the strip shows lays the row out again.
void EnemyPreview::LateUpdate() {
  if (_shown == 0 || !strip || !strip->ActiveInHierarchy()) return;
  const float width = AvailableWidth();
  if (width != _laidOutWidth) LayOut(width);
}

float EnemyPreview::AvailableWidth() const {
  const auto* own = GetSceneObject().GetComponent<engine::ui::RectTransform>();
  const engine::ui::RectTransform* area = own ? own->ParentRect() : nullptr;
  return area ? area->Size().x - 2 * edgeMargin : 0;
}

void EnemyPreview::LayOut(float width) {
  _laidOutWidth = width;
  if (_shown == 0) return;
  float cardWidth = 0;
  for (std::size_t i = 0; i < _shown; ++i)
    if (auto* rect = cards[i].self ? cards[i].self->GetComponent<engine::ui::RectTransform>() : nullptr)
      cardWidth = std::max(cardWidth, rect->sizeDelta.x);
  // The row at full size: the spacing between the outer centres and half a card at each end.
  const float fullRow = cardSpacing * static_cast<float>(_shown - 1) + cardWidth;
  _cardScale = width > 0 && fullRow > width ? width / fullRow : 1;
  const float middle = static_cast<float>(_shown - 1) / 2;
  for (std::size_t i = 0; i < _shown; ++i) {
    auto* rect = cards[i].self ? cards[i].self->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) continue;
    rect->anchoredPosition.x = cardSpacing * _cardScale * (static_cast<float>(i) - middle);
    cards[i].self->transform.SetLocalScale({_cardScale, _cardScale, 1});
  }
}

void EnemyPreview::OnGameStart() {
  for (const Entry& entry : _entries) MetEnemies::Meet(entry.kind);
  engine::Prefs::Save();
  StartRoutine(HideLater());
}

engine::Routine EnemyPreview::HideLater() {
  co_await engine::Wait(kShownInPlay);
  engine::SetActive(strip, false);
}

std::string EnemyPreview::Kinds(bool onlyNew) const {
  std::string list;
  for (const Entry& entry : _entries) {
    if (onlyNew && !entry.isNew) continue;
    if (!list.empty()) list += ",";
    list += entry.kind;
  }
  return list;
}

void EnemyPreview::Inspect(engine::Inspector& inspector) const {
  const bool giant = std::any_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.isBoss; });
  inspector.Field("kinds", Kinds(false)).Field("newKinds", Kinds(true)).Field("giant", giant);
  GM_INSPECT(inspector, strip, cardSpacing);
}

bool EnemyPreview::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(OnGameStart) || Component::Invoke(method, args);
}

}  // namespace VellTemplate
