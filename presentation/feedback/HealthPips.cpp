/*
 * Lends pooled rows of pips to hurt enemies and keeps each row over its enemy on screen. Show
 * claims or updates a row and paints it, LateUpdate moves the rows in use, and Release hides one
 * and frees its slot. _rows runs parallel to the public rows, and an empty enemy reference marks a
 * free slot.
 */
#include "presentation/feedback/HealthPips.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Inspector.h"
#include "engine/ui/Image.h"

namespace VellTemplate {

// Matches by the object's identity, so an enemy keeps one row however often it is hurt.
int HealthPips::RowOf(const engine::SceneObject& enemy) const {
  for (std::size_t i = 0; i < _rows.size(); ++i)
    if (_rows[i].enemy == &enemy) return static_cast<int>(i);
  return -1;
}

int HealthPips::FreeRow() const {
  for (std::size_t i = 0; i < _rows.size(); ++i)
    if (!_rows[i].enemy) return static_cast<int>(i);
  return -1;  // every row is in use: the newest hurt goes without
}

void HealthPips::Show(engine::SceneObject& enemy, int health, int maxHealth, float height) {
  _rows.resize(rows.size());
  int slot = RowOf(enemy);
  // An enemy that is dead, at full health or has a single point needs no row, so the same call
  // that shows pips also takes them away. With a maximum of 3, health of 1 or 2 shows a row; 3 or
  // 0 releases it.
  if (health <= 0 || health >= maxHealth || maxHealth <= 1) {
    if (slot >= 0) Release(slot);
    return;
  }
  // Looks for a free row only when the enemy has none yet.
  if (slot < 0 && (slot = FreeRow()) < 0) return;
  _rows[slot].enemy = &enemy;
  _rows[slot].height = height;
  Paint(slot, health, maxHealth);
  // Placed at once, so a reused row doesn't appear over its former enemy.
  Follow(slot);
}

void HealthPips::Forget(const engine::SceneObject& enemy) {
  if (const int slot = RowOf(enemy); slot >= 0) Release(slot);
}

void HealthPips::Paint(int slot, int health, int maxHealth) {
  engine::ui::RectTransform* row = rows[slot].Get();
  if (!row) return;
  const int pips = std::min(maxHealth, kMostPips);
  // Rounding up keeps a living enemy from showing no lit pip: health 1 of 100 gives 1 * 10 / 100 =
  // 0.1, so one pip is lit. Up to a maximum of 10 the count equals the health.
  const int lit = static_cast<int>(std::ceil(static_cast<float>(health) * pips / maxHealth));
  _rows[slot].lit = lit;
  const auto& children = row->GetTransform().Children();
  for (int i = 0; i < static_cast<int>(children.size()) && i < kMostPips; ++i) {
    engine::SceneObject& pip = children[i]->GetSceneObject();
    // A reused row may have shown more pips before, so the surplus is switched off.
    pip.SetActive(i < pips);
    // Centres the row on its own origin: three pips spaced 26 apart sit at -26, 0 and 26.
    engine::ui::RectTransform::Of(pip).anchoredPosition = {(i - (pips - 1) * 0.5f) * pipSpacing, 0};
    if (auto* image = pip.GetComponent<engine::ui::Image>()) image->color = i < lit ? kFullColor : kEmptyColor;
  }
  row->GetSceneObject().SetActive(true);
}

void HealthPips::Release(int slot) {
  // Clearing the whole entry drops the enemy reference, which is what makes the slot free.
  _rows[slot] = {};
  if (engine::ui::RectTransform* row = rows[slot].Get()) row->GetSceneObject().SetActive(false);
}

void HealthPips::Follow(int slot) {
  const Row& r = _rows[slot];
  engine::ui::RectTransform* row = rows[slot].Get();
  const engine::SceneObject* enemy = r.enemy.Get();
  const engine::Camera* camera = cam.Get();
  if (!row || !enemy || !camera) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(enemy->transform.Position() + glm::vec3(0, r.height, 0));
  // Behind the camera the projected point is no use, so the row keeps its last position.
  if (screen.z > 0) row->SetScreenPosition({screen.x, screen.y});
}

void HealthPips::LateUpdate() {
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    const engine::SceneObject* enemy = _rows[i].enemy.Get();
    if (!_rows[i].enemy) continue;
    if (!enemy || !enemy->ActiveInHierarchy()) {
      Release(static_cast<int>(i));
      continue;
    }
    Follow(static_cast<int>(i));
  }
}

int HealthPips::ShownRows() const {
  return static_cast<int>(std::count_if(_rows.begin(), _rows.end(), [](const Row& r) { return static_cast<bool>(r.enemy); }));
}

int HealthPips::LitPips(const engine::SceneObject& enemy) const {
  const int slot = RowOf(enemy);
  // Returns the count stored by the last Paint, which tells a row with few lit pips from no row at
  // all (-1).
  return slot < 0 ? -1 : _rows[slot].lit;
}

void HealthPips::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, pipSpacing);
  inspector.Field("shownRows", ShownRows());
}

}  // namespace VellTemplate
