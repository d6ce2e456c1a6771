#pragma once
// StatsBoard: the end-of-level statistics on the won and the lost screen, one row a figure
// (its name, this level's figure, the level's best beside it, gold when this run set it).
// The builder makes one hidden row per statistic; Show lists the rows it is given, top down,
// and hides the others.
//
//   board->Show({{"guards", 41, 52}, {"time", 95, 88, StatLine::Unit::Seconds}});
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace VellTemplate {

struct StatLine {
  enum class Unit { Count, Seconds };
  std::string stat;    // the row's name: "guards", "coins", ...
  int value = 0;
  int best = -1;       // -1: none saved
  Unit unit = Unit::Count;
  bool isNewBest = false;
};

class StatsBoard : public engine::Component {
 public:
  struct Row {
    std::string stat;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<engine::ui::Text> value;
    engine::Ref<engine::ui::Text> best;
  };

  static constexpr float kBottomMargin = 24;

  std::vector<Row> rows;
  float firstRowY = -70;  // from the board's top edge, to the first row's middle
  float rowHeight = 50;
  glm::vec4 bestColor{0.80f, 0.84f, 0.92f, 1};
  glm::vec4 newBestColor{1.00f, 0.82f, 0.25f, 1};

  void Show(const std::vector<StatLine>& lines);
  // "42", or "1:35" for seconds; "-" for a missing best.
  static std::string Format(int value, StatLine::Unit unit);

  void Inspect(engine::Inspector& inspector) const override;

 private:
  const StatLine* Find(const std::vector<StatLine>& lines, std::string_view stat) const;
  int _shown = 0;
};

}  // namespace VellTemplate
