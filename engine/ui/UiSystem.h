#pragma once
// UiSystem: the engine's UI. It keeps the enabled canvases, lays them out over the window
// (CanvasFit), builds the 2D draw list each frame, and at the input stage routes every pointer
// event of the frame to the UI (see PointerHandler.h). It adds its input hook when it is made
// (by the first canvas), so engine::Input::Install must come first; the other way round every
// event still arrives once, a frame late.
//
// Drawing and hit tests walk canvases in ascending sort order, each depth first with children
// in sibling order: a later element draws over an earlier one and is hit before it. Objects
// without a RectTransform pass their parent's rectangle through to their children.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/CanvasFit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectLayout.h"

namespace engine {
class Engine;
}

namespace engine::ui {

class Canvas;
class PointerHandler;

struct RaycastResult {
  Ref<SceneObject> target;   // the top-most element that takes pointers
  Ref<SceneObject> handler;  // the object from there up that receives the events; may be empty
};

class UiSystem : public EngineService {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  CanvasFit Fit() const;
  glm::vec2 ScreenToCanvas(glm::vec2 windowPoint) const;
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

  // Replaces `out`'s quads with this frame's UI, back to front (a debug overlay may append after).
  void BuildDrawList(DrawList2D& out);
  RaycastResult Raycast(glm::vec2 windowPoint) const;
  // The live record of a pointer id (nullptr before its first event).
  const PointerEventData* Pointer(int pointerId) const;

  // Called by Canvas.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  template <class Visit>
  void Walk(Visit&& visit) const;
  template <class Visit>
  void WalkObject(SceneObject& object, const RectLayout& parent, GroupState state, Visit& visit) const;
  std::vector<Canvas*> SortedCanvases() const;

  void Route(const PointerEvent& event);
  void Down(PointerEventData& data);
  void Move(PointerEventData& data);
  void Up(PointerEventData& data);
  void Hover(PointerEventData& data, SceneObject* over);
  PointerEventData& Record(const PointerEvent& event);

  Engine& _engine;
  std::vector<Canvas*> _canvases;
  std::uint64_t _nextSequence = 0;
  std::map<int, std::unique_ptr<PointerEventData>> _pointers;
  std::uint64_t _hook = 0;
};

}  // namespace engine::ui
