#include "scenes/LandscapeBuilder.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/AccessibilityLook.h"
#include "presentation/hud/LandscapeLayout.h"

namespace {

using engine::SceneObject;
using VellTemplate::LandscapeLayout;

constexpr float kEdge = 24;      // from the safe area's side
constexpr float kColumn = 262;   // the rows' spacing, kept in the blocks
constexpr float kUpperRow = 292, kLowerRow = 112;

struct Place {
  const char* name;
  float anchorX;      // 0 the left edge, 1 the right
  glm::vec2 position;
};

// Two by two, for the right thumb: the obstacles, the most pressed, at the right (the ditch and
// the sandbag above), the energy bar that pays for them and its ad button over them; the
// power-ups at the left, the balloon's offer over them. The left-handed mirror swaps the sides.
constexpr float kInner = kEdge + kColumn / 2, kOuter = kInner + kColumn;
constexpr float kBlockEdge = kInner - 232.0f / 2;  // the buttons' outer edge: the bars above keep to it
constexpr std::array<Place, 15> kPlaces{{
    {"OnClick_ActivateDitch", 1, {-kOuter, kUpperRow}},
    {"OnClick_ActivateSandBag", 1, {-kInner, kUpperRow}},
    {"OnClick_ActivateRazorWire", 1, {-kOuter, kLowerRow}},
    {"OnClick_ActivateFreeze", 1, {-kInner, kLowerRow}},
    {"selectedObstacleFrames.Ditch", 1, {-kOuter, kUpperRow}},
    {"selectedObstacleFrames.SandBag", 1, {-kInner, kUpperRow}},
    {"selectedObstacleFrames.RazorWire", 1, {-kOuter, kLowerRow}},
    {"selectedObstacleFrames.Freeze", 1, {-kInner, kLowerRow}},
    {"lavaButton", 0, {kInner, kUpperRow}},
    {"meteorButton", 0, {kOuter, kUpperRow}},
    {"aircraftButton", 0, {kInner, kLowerRow}},
    {"missileButton", 0, {kOuter, kLowerRow}},
    {"Energy.bar", 1, {-(kBlockEdge + 400), 452}},  // its icon stands 44 out at the left, over the field
    {"fullEnergyAdsButton", 1, {-(kBlockEdge + 800 + 44 + 48 + 75), 452}},
    {"OnClick_ActivateBalloonBomber", 0, {kBlockEdge + 95, 470}},
}};

}  // namespace

void BuildLandscapeLayout(engine::Scene& scene) {
  SceneObject* lookObject = scene.Find("AccessibilityLook");
  auto* layout = scene.CreateObject("LandscapeLayout")->AddComponent<LandscapeLayout>();
  layout->look = lookObject ? lookObject->GetComponent<VellTemplate::AccessibilityLook>() : nullptr;
  for (const Place& place : kPlaces) {
    SceneObject* object = scene.Find(place.name);
    auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) {
      engine::Log::Warning("Landscape: the HUD has no \"{}\"; it keeps its place in a wide window", place.name);
      continue;
    }
    layout->moves.push_back({rect, place.anchorX - rect->anchorMin.x, place.position - rect->anchoredPosition});
  }
}
