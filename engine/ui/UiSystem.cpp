/*
 * Draws the UI and delivers pointer events, both on top of one tree walk, so the order in which
 * elements are painted is also the order in which hits are decided. An event first updates its
 * pointer's record, then a raycast finds the object under it, hover changes are sent, and the
 * press, drag or release goes out. The record lives on between events and ties a release to its
 * press. Handlers may change the scene at any of these steps, so objects are remembered through
 * Ref and looked up again before use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// A disabled handler counts as absent, so the search in HandlerFrom moves on to the parents.
bool IsHandler(const Component& c) { return c.IsActiveAndEnabled() && dynamic_cast<const PointerHandler*>(&c); }

bool HasHandler(const SceneObject& object) {
  return std::any_of(object.Components().begin(), object.Components().end(),
                     [](const auto& c) { return IsHandler(*c); });
}

// The rectangle, group and canvas of an object: never drawn, never handlers.
bool IsLayoutPart(const Component& c) {
  return IsExactly<RectTransform>(c) || IsExactly<CanvasGroup>(c) || IsExactly<Canvas>(c);
}

Graphic* AsGraphic(const std::unique_ptr<Component>& c) {
  return IsLayoutPart(*c) ? nullptr : dynamic_cast<Graphic*>(c.get());
}

// A raycast-target graphic counts even with no handler on its object: it still covers what lies
// beneath it, and HandlerFrom then looks for a receiver among its parents.
bool TakesPointers(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled() || IsLayoutPart(*c)) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    if (dynamic_cast<const PointerHandler*>(c.get())) return true;
  }
  return false;
}

// Starts at the target itself, so a press on an icon inside a button reaches the button. The climb
// doesn't stop at a canvas.
SceneObject* HandlerFrom(SceneObject* target) {
  for (Transform* t = target ? &target->transform : nullptr; t; t = t->Parent())
    if (HasHandler(t->GetSceneObject())) return &t->GetSceneObject();
  return nullptr;
}

// An object whose canvas is switched off is walked as an ordinary child of its parent.
bool HasOwnCanvas(const SceneObject& object) {
  const Canvas* canvas = FindExact<Canvas>(object);
  return canvas && canvas->IsActiveAndEnabled();
}

// Calls every live handler of the object; one may switch off or destroy the next.
template <class Call>
void Send(SceneObject* object, Call&& call) {
  if (!object) return;
  // The handlers are gathered before the first call, because a call may alter the component list
  // being read. Each is checked again just before its turn.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : object->Components())
    if (IsHandler(*c)) handlers.emplace_back(c.get());
  for (const Ref<Component>& ref : handlers)
    if (Component* c = ref.Get(); c && IsHandler(*c)) call(*dynamic_cast<PointerHandler*>(c));
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
  _hook = engine.AddHook(Stage::Input, [this](float) {
    const std::vector<PointerEvent> events = Input::PointerEvents();  // a handler may queue more
    for (const PointerEvent& event : events) Route(event);
  });
}

// The hook captures this, so it must not outlive the object.
UiSystem::~UiSystem() { _engine.RemoveHook(_hook); }

CanvasFit UiSystem::Fit() const { return CanvasFit::Current(); }

glm::vec2 UiSystem::ScreenToCanvas(glm::vec2 windowPoint) const { return Fit().WindowToCanvas(windowPoint); }

glm::vec2 UiSystem::CanvasToScreen(glm::vec2 canvasPoint) const { return Fit().CanvasToWindow(canvasPoint); }

// Adding a canvas twice changes nothing and keeps its place. The list holds plain pointers, so a
// canvas has to be removed before it is destroyed.
void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) != _canvases.end()) return;
  canvas._sequence = ++_nextSequence;
  _canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> sorted = _canvases;  // already in enable order: ties keep it
  std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return sorted;
}

template <class Visit>
void UiSystem::Walk(Visit&& visit) const {
  for (Canvas* canvas : SortedCanvases()) {
    SceneObject& root = canvas->GetSceneObject();
    const auto* rect = FindExact<RectTransform>(root);
    const RectLayout layout = rect ? rect->Layout() : RectLayout::Canvas();
    // The walk starts at the canvas and not at the scene root, so the state of groups above it has
    // to be fetched here; WalkObject then applies the canvas object's own group.
    WalkObject(root, layout, CanvasGroup::Inherited(root, true), visit);
  }
}

// The visitor returns whether the object's children are wanted.
template <class Visit>
void UiSystem::WalkObject(SceneObject& object, const RectLayout& layout, GroupState state, Visit& visit) const {
  if (!object.ActiveInHierarchy()) return;
  // The state is passed by value, so a group affects its own subtree and not its siblings.
  state = CanvasGroup::ApplyOwn(object, state);
  if (!visit(object, layout, state)) return;
  for (Transform* childTransform : object.transform.Children()) {
    SceneObject& child = childTransform->GetSceneObject();
    if (!child.ActiveInHierarchy() || HasOwnCanvas(child)) continue;  // a nested canvas draws in its own turn
    const auto* rect = FindExact<RectTransform>(child);
    WalkObject(child, rect ? rect->LayoutIn(layout) : layout, state, visit);
  }
}

// BeginDraw must precede the walk and Upload must follow it, because Text fetches its glyphs from
// the atlas while emitting.
void UiSystem::BuildDrawList(DrawList2D& out) {
  out.Clear();
  FontAtlas& atlas = FontLibrary::Instance().Atlas();
  atlas.BeginDraw();
  const CanvasFit fit = Fit();
  Walk([&](SceneObject& object, const RectLayout& layout, const GroupState& state) {
    // Skips the children too, so nothing inside a fully transparent group can show itself again.
    if (state.alpha <= 0) return false;
    const DrawContext context{layout, fit, state.alpha, out};
    for (std::size_t i = 0; i < object.Components().size(); ++i)
      if (Graphic* g = AsGraphic(object.Components()[i]); g && g->IsActiveAndEnabled()) g->Emit(context);
    return true;
  });
  atlas.Upload();
}

// Visits everything and keeps the last match, which is the one painted on top. A child is tested
// even where it lies outside its parent's rectangle. With nothing under the point, both references
// are empty.
RaycastResult UiSystem::Raycast(glm::vec2 windowPoint) const {
  const glm::vec2 point = Fit().WindowToLayout(windowPoint);
  SceneObject* top = nullptr;
  Walk([&](SceneObject& object, const RectLayout& layout, const GroupState& state) {
    if (!state.blocksRaycasts) return false;
    if (layout.ContainsLayoutPoint(point) && TakesPointers(object)) top = &object;
    return true;
  });
  return {top, HandlerFrom(top)};
}

// The record is allocated separately from the map's slot, so the pointer stays valid as other
// pointer ids are added.
const PointerEventData* UiSystem::Pointer(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : it->second.get();
}

PointerEventData& UiSystem::Record(const PointerEvent& event) {
  auto& slot = _pointers[event.pointerId];
  if (!slot) {
    slot = std::make_unique<PointerEventData>();
    slot->pointerId = event.pointerId;
    // Starting from the event's own position makes the first delta zero. If a pointer first
    // appears at (100, 50) and then at (104, 47), the second delta is (4, -3).
    slot->position = event.position;
  }
  slot->delta = event.position - slot->position;
  slot->position = event.position;
  slot->canvasPosition = ScreenToCanvas(event.position);
  return *slot;
}

void UiSystem::Route(const PointerEvent& event) {
  PointerEventData& data = Record(event);
  switch (event.phase) {
    case PointerPhase::Down: Down(data); break;
    case PointerPhase::Move: Move(data); break;
    case PointerPhase::Up: Up(data); break;
  }
}

// Hover comes first because a finger can touch down without any earlier move, and its handler
// should see the enter before the press. The press fields are filled in before OnPointerDown,
// which receives the same record.
void UiSystem::Down(PointerEventData& data) {
  const RaycastResult hit = Raycast(data.position);
  Hover(data, hit.handler.Get());
  data.pressed = true;
  data.pressPosition = data.position;
  data.pointerPress = hit.handler;
  Send(hit.handler.Get(), [&](PointerHandler& h) { h.OnPointerDown(data); });
}

void UiSystem::Move(PointerEventData& data) {
  const RaycastResult hit = Raycast(data.position);
  Hover(data, hit.handler.Get());
  // Drags go to the object that was pressed, wherever the pointer is now, so a dragged control
  // keeps following outside its own rectangle.
  if (data.pressed) Send(data.pointerPress.Get(), [&](PointerHandler& h) { h.OnDrag(data); });
}

void UiSystem::Up(PointerEventData& data) {
  const RaycastResult hit = Raycast(data.position);  // before the up's handlers change the scene
  SceneObject* pressed = data.pointerPress.Get();
  data.pressed = false;
  Send(pressed, [&](PointerHandler& h) { h.OnPointerUp(data); });
  // A click needs the release over the same handler object, not the same target: pressing a
  // button's label and releasing on its icon still counts. If OnPointerUp destroyed the object,
  // the reference no longer yields it and no click is sent.
  if (pressed && hit.handler.Get() == pressed)
    Send(pressed, [&](PointerHandler& h) { h.OnPointerClick(data); });
  // Cleared only now, so the up and click handlers can still read which object was pressed.
  data.pointerPress.Reset();
  // A lifted finger is over nothing; the mouse still is over something.
  Hover(data, data.pointerId == 0 ? hit.handler.Get() : nullptr);
}

// Sends nothing while the pointer stays over the same handler object. On a change the old object
// is told first, with pointerEnter still naming it, and the new one after the field is updated. An
// object destroyed under the pointer gets no exit.
void UiSystem::Hover(PointerEventData& data, SceneObject* over) {
  SceneObject* current = data.pointerEnter.Get();
  if (current == over) return;
  Send(current, [&](PointerHandler& h) { h.OnPointerExit(data); });
  data.pointerEnter = over;
  Send(over, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

}  // namespace engine::ui
