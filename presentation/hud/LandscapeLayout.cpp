#include "presentation/hud/LandscapeLayout.h"

#include "engine/core/Inspector.h"
#include "engine/ui/CanvasFit.h"

namespace VellTemplate {

bool LandscapeLayout::WindowIsLandscape() {
  const glm::vec2 size = engine::ui::CanvasFit::Current().size;
  return size.x > size.y;
}

void LandscapeLayout::Start() { LateUpdate(); }

// After the frame's Update, where the left-handed look mirrors: a turn reads the mirror as it now is.
void LandscapeLayout::LateUpdate() {
  const bool landscape = WindowIsLandscape();
  if (landscape != _landscape) Turn(landscape);
}

void LandscapeLayout::Turn(bool landscape) {
  _landscape = landscape;
  const float way = landscape ? 1.0f : -1.0f;
  for (const Move& move : moves) {
    engine::ui::RectTransform* rect = move.rect.Get();
    if (!rect) continue;
    // A mirrored piece moves the mirrored way: mirroring a moved piece equals moving it mirrored.
    const float side = look && look->Mirrors(*rect) && look->IsMirrored() ? -1.0f : 1.0f;
    rect->anchorMin.x += way * side * move.anchorX;
    rect->anchorMax.x += way * side * move.anchorX;
    rect->anchoredPosition += way * glm::vec2(side * move.position.x, move.position.y);
  }
}

void LandscapeLayout::Inspect(engine::Inspector& inspector) const {
  inspector.Field("landscape", _landscape).Field("moves", static_cast<int>(moves.size()));
}

}  // namespace VellTemplate
