/*
 * Lays out the statistics card: Show matches each prepared row to a line by name, hides rows
 * without one, stacks the rest without gaps and resizes the card to fit. Lines that match no row
 * are ignored.
 */
#include "presentation/panels/StatsBoard.h"

#include <fmt/format.h>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"

namespace VellTemplate {

// Minutes are not split into hours: 65 gives "1:05" and 3600 gives "60:00".
std::string StatsBoard::Format(int value, StatLine::Unit unit) {
  if (value < 0) return "-";
  if (unit == StatLine::Unit::Seconds) return fmt::format("{}:{:02}", value / 60, value % 60);
  return std::to_string(value);
}

// The first line wins when names repeat. The pointer leads into `lines`, so it holds only while
// that vector is unchanged.
const StatLine* StatsBoard::Find(const std::vector<StatLine>& lines, std::string_view stat) const {
  for (const StatLine& line : lines)
    if (line.stat == stat) return &line;
  return nullptr;
}

// The order on screen is that of `rows`, not of `lines`. With the default sizes three shown rows
// make a height of 70 + 50 * 2.5 + 24 = 219.
void StatsBoard::Show(const std::vector<StatLine>& lines) {
  _shown = 0;
  for (Row& row : rows) {
    engine::ui::RectTransform* rect = row.rect.Get();
    if (!rect) continue;
    const StatLine* line = Find(lines, row.stat);
    rect->GetSceneObject().SetActive(line != nullptr);
    if (!line) continue;
    // _shown grows only for visible rows, so by default they stand at -70, -120, -170.
    rect->anchoredPosition = {0, firstRowY - rowHeight * static_cast<float>(_shown++)};
    if (row.value) row.value->text = Format(line->value, line->unit);
    if (engine::ui::Text* best = row.best.Get()) {
      best->text = Format(line->best, line->unit);
      best->color = line->isNewBest ? newBestColor : bestColor;
    }
  }
  // The card fits the rows shown; it stands on its foot, so it shrinks from the top.
  if (auto* self = GetSceneObject().GetComponent<engine::ui::RectTransform>())
    self->sizeDelta.y = -firstRowY + rowHeight * (static_cast<float>(_shown) - 0.5f) + kBottomMargin;
}

void StatsBoard::Inspect(engine::Inspector& inspector) const {
  inspector.Field("rows", static_cast<int>(rows.size())).Field("shown", _shown);
  GM_INSPECT(inspector, firstRowY, rowHeight);
}

}  // namespace VellTemplate
