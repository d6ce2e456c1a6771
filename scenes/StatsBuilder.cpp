/*
 * Creates the object that counts a level's statistics and, when the HUD has an end panel, a board
 * of rows that shows them. One table of stat ids and captions drives both the board's height and
 * its rows, so a new entry needs no layout code. The HUD must be built first, because the panel is
 * looked up by name; without it the counter stays, with no board attached. The board gets each
 * row's transform and labels, and the counter gets the finished board last.
 */
#include "scenes/StatsBuilder.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/state/LevelStats.h"
#include "presentation/panels/StatsBoard.h"
#include "scenes/HudFactory.h"

namespace {

using engine::SceneObject;

constexpr glm::vec4 kSoftText{0.80f, 0.84f, 0.92f, 1};
constexpr float kBoardWidth = 1000;
constexpr float kRowHeight = 42;
constexpr float kFontSize = 32;

struct StatRow {
  const char* stat;
  const char* key;
};
// Top down; the board lists those the level's lines name.
constexpr std::array<StatRow, 11> kRows{{
    {"guards", "KILLED BY GUARDS"},
    {"ditch", "FELL INTO DITCHES"},
    {"shatter", "SHATTERED"},
    {"lavaRock", "LAVA ROCK"},
    {"meteorRain", "METEOR RAIN"},
    {"aircraft", "AIRCRAFT"},
    {"missileLauncher", "MISSILE LAUNCHER"},
    {"balloonBomber", "BALLOON BOMBER"},
    {"coins", "COINS EARNED"},
    {"time", "TIME"},
    {"energy", "ENERGY SPENT"},
}};

VellTemplate::StatsBoard::Row Row(HudFactory& f, SceneObject* board, const StatRow& row) {
  const std::string name = std::string("stats.") + row.stat;
  SceneObject* line = f.Hidden(f.Node(name, board, Anchor::Top, {0, 0}, {kBoardWidth - 60, kRowHeight}));
  f.KeyLabel(f.Node(name + ".name", line, Anchor::Left, {0, 0}, {560, kRowHeight}, {0, 0.5f}), row.key, kFontSize, true,
             HudFactory::kTextColor, engine::ui::TextAnchor::MiddleLeft);
  // The two number columns hang from the right edge by their own right edges. On the 940 wide line
  // the name covers 0 to 560, the value 570 to 750 and the best 770 to 940, so widening one means
  // moving its neighbour.
  engine::ui::Text* value = f.Label(f.Node(name + ".value", line, Anchor::Right, {-190, 0}, {180, kRowHeight}, {1, 0.5f}), "0",
                                    kFontSize, true, HudFactory::kTextColor, engine::ui::TextAnchor::MiddleRight);
  engine::ui::Text* best = f.Label(f.Node(name + ".best", line, Anchor::Right, {0, 0}, {170, kRowHeight}, {1, 0.5f}), "-",
                                   kFontSize, true, kSoftText, engine::ui::TextAnchor::MiddleRight);
  return {row.stat, &engine::ui::RectTransform::Of(*line), value, best};
}

}  // namespace

void BuildLevelStats(engine::Scene& scene) {
  auto* levelStats = scene.CreateObject("LevelStats")->AddComponent<VellTemplate::LevelStats>();
  SceneObject* panel = scene.Find("endPanel");
  if (!panel) {
    engine::Log::Warning("LevelStats: the HUD has no \"endPanel\"; the level's statistics are counted but not shown");
    return;
  }
  HudFactory f(scene);
  // One row more than the table holds, for the heading, plus 40 of margin: 42 * 12 + 40 = 544.
  const float height = kRowHeight * (kRows.size() + 1) + 40;
  SceneObject* board = f.Node("statsBoard", panel, Anchor::Bottom, {0, 36}, {kBoardWidth, height}, {0.5f, 0});
  f.Paint(board, HudIcon::Card)->raycastTarget = false;
  f.KeyLabel(f.Node("statsBoard.best", board, Anchor::TopRight, {-30, -36}, {170, 40}, {1, 0.5f}), "BEST", 28, true, kSoftText,
             engine::ui::TextAnchor::MiddleRight);
  auto* stats = board->AddComponent<VellTemplate::StatsBoard>();
  // One row height below the heading, which sits at -36: the first row is at -78.
  stats->firstRowY = -36 - kRowHeight;
  stats->rowHeight = kRowHeight;
  for (const StatRow& row : kRows) stats->rows.push_back(Row(f, board, row));
  levelStats->board = stats;
}
