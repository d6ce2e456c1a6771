#pragma once
// UiBatcher: the UI's quads as vertices, in their order, with runs of one texture and blend
// drawn together.
#include "engine/render/DrawList2D.h"
#include "engine/render/SceneDrawList.h"

namespace engine {

class UiBatcher {
 public:
  // Appends to out.uiVertices and out.ui.
  static void Build(const DrawList2D& list, SceneDrawList& out);
};

}  // namespace engine
