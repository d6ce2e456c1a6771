/*
 * Fades a window-sized dimming quad in and out. Update moves _shown towards 1 or 0 depending on
 * the rectangle's scale, and Emit multiplies it into the alpha, adding no quad once nothing would
 * show.
 */
#include "engine/ui/Backdrop.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr float kShownScale = 1.0f / 3;  // below this share of its size the popup counts as closing
}

void Backdrop::OnEnable() { _shown = 0; }

void Backdrop::Update() {
  const bool open = Rect().Layout().UnitScale() >= kShownScale;
  // With 0.2 s, a 0.05 s frame moves _shown by 0.25; a duration of zero or less finishes in one
  // step instead of dividing by it.
  const float step = fadeDuration > 0 ? Time::UnscaledDeltaTime() / fadeDuration : 1;
  _shown = std::clamp(_shown + (open ? step : -step), 0.0f, 1.0f);
}

void Backdrop::Emit(const DrawContext& context) {
  const glm::vec4 drawColor = DrawColor(color * glm::vec4(1, 1, 1, _shown), context.alpha);
  if (drawColor.a <= 0) return;
  const glm::vec2 window = Input::WindowSize();
  Quad2D quad;
  // Already window pixels, so the rectangle's own transform is left out.
  const glm::vec2 corners[4] = {{0, 0}, {window.x, 0}, window, {0, window.y}};
  for (int i = 0; i < 4; ++i) {
    quad.corners[i] = corners[i];
    quad.uvs[i] = {0, 0};
  }
  quad.color = drawColor;
  context.out.quads.push_back(quad);
}

void Backdrop::Inspect(Inspector& inspector) const { GM_INSPECT(inspector, fadeDuration, _shown); }

}  // namespace engine::ui
