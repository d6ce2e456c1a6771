/*
 * Fills the enemy book from the list of kinds and the record of those already met. Opening it
 * refreshes the tabs and selects a kind; Select then drives the rest, moving the frame, turning on
 * the model and, for a met kind, writing the figures. The tabs, the kinds and the frames share one
 * index, so their order must agree. Met states are read when the book opens or a tab is selected,
 * not watched in between.
 */
#include "game/state/EnemyAlmanac.h"

#include <fmt/format.h>

#include "engine/core/Methods.h"
#include "engine/core/RefActive.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/state/EnemyMarks.h"
#include "game/state/GameManager.h"
#include "game/state/LevelManager.h"
#include "game/state/MetEnemies.h"
#include "presentation/localization/TeskLocalization.h"

namespace VellTemplate {

namespace {

constexpr glm::vec4 kSilhouette{0.05f, 0.06f, 0.09f, 1};
constexpr glm::vec4 kLockedMark{0.45f, 0.47f, 0.52f, 1};

int CurrentLevel() { return GameManager::instance ? GameManager::instance->level : 1; }

}  // namespace

// An index past the end or an empty entry counts as not met, so callers need no check of their own
// before asking.
bool EnemyAlmanac::IsMet(std::size_t index) const {
  return index < kinds.size() && kinds[index] && MetEnemies::IsMet(kinds[index]->name);
}

void EnemyAlmanac::OnClick_OpenAlmanac() {
  engine::SetActive(panel, true);
  if (panel) panel->transform.SetAsLastSibling();
  ShowTabs();
  // The first met kind, or the first kind at all.
  int first = 0;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (IsMet(i)) {
      first = static_cast<int>(i);
      break;
    }
  Select(first);
}

void EnemyAlmanac::OnClick_ExitAlmanac() {
  engine::SetActive(panel, false);
  // ShowModel turned the showcase on, so closing must turn it off as well.
  engine::SetActive(showcase, false);
}

void EnemyAlmanac::ShowTabs() {
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const Tab& tab = tabs[i];
    // Tabs beyond the list of kinds, or standing for an empty entry, are hidden.
    const bool known = i < kinds.size() && kinds[i];
    engine::SetActive(tab.self, known);
    if (!known) continue;
    const bool met = IsMet(i);
    const EnemyMark& mark = MarkOf(kinds[i]->name);
    if (tab.name) tab.name->text = met ? TeskLocalization::Get(kinds[i]->name) : "";
    if (tab.symbol) {
      // An unmet kind still shows its shape, only in grey and without a name. MarkOf falls back to
      // the first mark for a kind it does not list.
      tab.symbol->text = mark.symbol;
      tab.symbol->color = met ? mark.color : kLockedMark;
    }
    engine::SetActive(tab.lock, !met);
  }
}

void EnemyAlmanac::Select(int index) {
  // The negative test comes before the cast, which would turn -1 into a huge index. A rejected
  // index leaves the previous selection and display as they are.
  if (index < 0 || static_cast<std::size_t>(index) >= kinds.size() || !kinds[static_cast<std::size_t>(index)]) return;
  _selected = index;
  for (std::size_t i = 0; i < tabs.size(); ++i) engine::SetActive(tabs[i].frame, static_cast<int>(i) == index);
  const EnemyTemplate& kind = *kinds[static_cast<std::size_t>(index)];
  const bool met = IsMet(static_cast<std::size_t>(index));
  ShowModel(kind.name, met);
  if (nameText) nameText->text = met ? TeskLocalization::Get(kind.name) : "???";
  // For a locked kind the figures keep the last met kind's texts, so hiding them is what keeps
  // those from showing.
  engine::SetActive(details, met);
  engine::SetActive(lockedText, !met);
  if (met) ShowFigures(kind);
}

// The showcase turns on with only the selected kind's model; a locked kind is its silhouette.
void EnemyAlmanac::ShowModel(std::string_view kind, bool met) {
  engine::SceneObject* camera = showcase.Get();
  if (!camera) return;
  camera->SetActive(true);
  for (std::size_t i = 0; i < camera->transform.ChildCount(); ++i)
    camera->transform.Child(i)->GetSceneObject().SetActive(i < showcaseKinds.size() && showcaseKinds[i] == kind);
  // The colour tints the view: white leaves the model as rendered, the near-black one leaves only
  // its outline readable.
  if (view) view->color = met ? glm::vec4(1) : kSilhouette;
}

void EnemyAlmanac::ShowFigures(const EnemyTemplate& kind) {
  // The giant's health and a regular kind's speed grow with the level: shown for the level to play.
  const int health = kind.isBoss ? Enemy::BossHealthFor(CurrentLevel()) : kind.maxHealth;
  if (healthText) healthText->text = std::to_string(health);
  if (damageText) damageText->text = std::to_string(kind.damage);
  // A boss has one fixed speed at every level, while its health above is worked out from the
  // level; a regular kind is the other way round.
  const float speed = kind.isBoss ? Enemy::kBossSpeed : LevelManager::EnemySpeedFor(CurrentLevel(), false, 0);
  if (speedText) speedText->text = fmt::format("{:.1f}", speed);
  // The order must match immunityIcons, because the loop pairs the two by index.
  const bool immune[kObstacles] = {kind.isImmuneToDitch, kind.isImmuneToSandbag, kind.isImmuneToRazorWire, kind.isImmuneToFreeze};
  bool any = false;
  for (std::size_t i = 0; i < immunityIcons.size() && i < kObstacles; ++i) {
    engine::SetActive(immunityIcons[i], immune[i]);
    // Collects whether an icon was lit, so the no-immunity text appears only when none was.
    any = any || immune[i];
  }
  engine::SetActive(noImmunityText, !any);
}

// Joins the names of the met kinds in list order: with only BASIC and ROBOT met it gives
// "BASIC,ROBOT", and with none an empty string.
std::string EnemyAlmanac::Entries() const {
  std::string list;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (!IsMet(i)) continue;
    if (!list.empty()) list += ",";
    list += kinds[i]->name;
  }
  return list;
}

void EnemyAlmanac::Inspect(engine::Inspector& inspector) const {
  // The selection starts at 0 even when there are no kinds, so the name is looked up only after a
  // range check.
  const std::string selectedKind = static_cast<std::size_t>(_selected) < kinds.size() && kinds[static_cast<std::size_t>(_selected)]
                                       ? kinds[static_cast<std::size_t>(_selected)]->name
                                       : "";
  inspector.Field("entries", Entries()).Field("kinds", static_cast<int>(kinds.size()));
  inspector.Field("selected", _selected).Field("selectedKind", selectedKind);
  GM_INSPECT(inspector, panel, showcase);
}

// The limit of 64 only bounds the argument; Select still ignores an index past the real list, such
// as 64 with six kinds.
bool EnemyAlmanac::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args)
             GM_METHODS(OnClick_OpenAlmanac, OnClick_ExitAlmanac)
             .On(GM_METHOD(Select), {.fallback = 0, .min = 0, .max = 64})
         || Component::Invoke(method, args);
}

}  // namespace VellTemplate
