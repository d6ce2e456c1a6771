/*
 * Derives rectangles on demand from anchors and ancestors. Nothing is cached, so each query walks
 * up the parents again and sees the fields as they are now. Layout recurses through ParentLayout
 * until it meets a canvas root, or takes the whole canvas when no ancestor has a rectangle;
 * LayoutIn then folds this element's pivot position, rotation and scale into the parent's matrix.
 * The window-space methods convert between layout points and window pixels through CanvasFit.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasFit.h"
#include "engine/ui/ComponentLookup.h"

namespace engine::ui {
namespace {

// Rotation about the screen axis: where the local x axis points, so a tilt about x or y
// cannot flip the angle.
float AngleAboutZ(const Transform& t) {
  const glm::vec3 x = t.LocalRotation() * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

CanvasFit WindowFit() { return CanvasFit::Current(); }

}  // namespace

RectTransform& RectTransform::Of(SceneObject& object) {
  if (auto* rect = FindExact<RectTransform>(object)) return *rect;
  return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  anchorMin = min;
  anchorMax = max;
}

void RectTransform::Stretch() {
  SetAnchors({0, 0}, {1, 1});
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::FitSafeArea() {
  Stretch();
  fitsSafeArea = true;
}

RectTransform::Placement RectTransform::Effective() const {
  if (!fitsSafeArea) return {anchorMin, anchorMax, anchoredPosition, sizeDelta};
  const glm::vec4 in = CanvasFit::Current().safeInsets;  // top, right, bottom, left
  const glm::vec2 low(in.w, in.z), high(in.y, in.x);
  // The offset makes the edges land on the insets for any pivot. With low.x = 10, high.x = 30 and
  // pivot 0.5, the width changes by -40 and the position is 10 - 20 = -10; in a parent 100 wide
  // the rectangle runs from 10 to 70.
  return {{0, 0}, {1, 1}, low - pivot * (low + high), -(low + high)};
}

RectTransform* RectTransform::ParentRect() const {
  // Ancestors without a rectangle are passed over, so a plain grouping object does not cut the
  // chain.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* rect = FindExact<RectTransform>(t->GetSceneObject())) return rect;
  return nullptr;
}

bool RectTransform::IsCanvasRoot() const {
  if (!FindExact<Canvas>(GetSceneObject())) return false;
  // A canvas below another canvas is not a root and is laid out by its own fields.
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (FindExact<Canvas>(t->GetSceneObject())) return false;
  return true;
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
  const Placement p = Effective();
  return (p.anchorMax - p.anchorMin) * parentSize + p.sizeDelta;
}

glm::vec2 RectTransform::PivotInParent(glm::vec2 parentSize, glm::vec2 parentPivot) const {
  const Placement p = Effective();
  // The parent's pivot is its local origin. In a parent 200 wide with pivot 0.5, anchors 0 and 1
  // lie at -100 and 100, and a pivot of 0.25 here gives -50 before anchoredPosition is added.
  const glm::vec2 parentMin = -parentPivot * parentSize;
  const glm::vec2 lo = parentMin + p.anchorMin * parentSize;
  const glm::vec2 hi = parentMin + p.anchorMax * parentSize;
  return lo + (hi - lo) * pivot + p.anchoredPosition;
}

RectLayout RectTransform::ParentLayout() const {
  const RectTransform* parent = ParentRect();
  return parent ? parent->Layout() : RectLayout::Canvas();
}

RectLayout RectTransform::Layout() const {
  if (IsCanvasRoot()) return RectLayout::Canvas();
  return LayoutIn(ParentLayout());
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent) const {
  const Transform& t = GetTransform();
  const glm::vec2 scale = glm::vec2(t.LocalScale()) * _transitionScale;
  RectLayout layout;
  layout.size = SizeIn(parent.size);
  layout.pivot = pivot;
  glm::mat3 local = Scale2D(scale);
  // Scale applies first, then rotation, and the translation is set last, so both act about the
  // pivot.
  if (t.LocalRotation() != glm::quat(1, 0, 0, 0)) local = Rotation2D(AngleAboutZ(t)) * local;
  local[2] = glm::vec3(PivotInParent(parent.size, parent.pivot), 1);
  layout.toLayout = parent.toLayout * local;
  return layout;
}

glm::vec2 RectTransform::Size() const {
  if (IsCanvasRoot()) return RectLayout::Canvas().size;
  const RectTransform* parent = ParentRect();
  return SizeIn(parent ? parent->Size() : RectLayout::Canvas().size);
}

Rect2D RectTransform::Rect() const {
  if (IsCanvasRoot()) return {0, 0, RectLayout::Canvas().size.x, RectLayout::Canvas().size.y};
  const RectTransform* parent = ParentRect();
  // Only the parent's size and pivot are read below, so an identity matrix will do and no chain of
  // layouts is built.
  const RectLayout p = parent ? RectLayout{glm::mat3(1), parent->Size(), parent->pivot} : RectLayout::Canvas();
  const glm::vec2 size = SizeIn(p.size);
  const glm::vec2 min = PivotInParent(p.size, p.pivot) - pivot * size;
  return {min.x, min.y, size.x, size.y};
}

Rect2D RectTransform::ScreenRect() const {
  const RectLayout layout = Layout();
  const CanvasFit fit = WindowFit();
  const glm::vec2 lo = layout.LocalMin(), hi = layout.LocalMax();
  const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  glm::vec2 min(INFINITY), max(-INFINITY);
  // All four corners count, because under rotation any of them can be the outermost.
  for (glm::vec2 c : corners) {
    const glm::vec2 w = fit.LayoutToWindow(layout.ToLayout(c));
    min = glm::min(min, w);
    max = glm::max(max, w);
  }
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

glm::vec2 RectTransform::ScreenCenter() const {
  const RectLayout layout = Layout();
  return WindowFit().LayoutToWindow(layout.ToLayout(layout.LocalCenter()));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 windowPoint) const {
  return Layout().ContainsLayoutPoint(WindowFit().WindowToLayout(windowPoint));
}

void RectTransform::SetScreenPosition(glm::vec2 windowPoint) {
  if (IsCanvasRoot()) return;
  const RectLayout parent = ParentLayout();
  const glm::vec2 target = parent.ToLocal(WindowFit().WindowToLayout(windowPoint));
  // ToLocal answers infinity here; once added, it would leave anchoredPosition non-finite through
  // every later move.
  if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;  // parent scaled to nothing
  // Adds only the gap from the current pivot, leaving the anchors alone: a target of 30 with the
  // pivot at 10 adds 20.
  anchoredPosition += target - PivotInParent(parent.size, parent.pivot);
}

void RectTransform::Inspect(Inspector& inspector) const {
  GM_INSPECT(inspector, anchoredPosition.x, anchoredPosition.y, sizeDelta.x, sizeDelta.y);
}

}  // namespace engine::ui
