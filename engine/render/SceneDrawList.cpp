/*
 * Puts a draw list back to its empty state; view.valid becomes false again, meaning no camera
 * until a view is written.
 */
#include "engine/render/SceneDrawList.h"

namespace engine {

void SceneDrawList::Clear() {
  view = {};
  light = {};
  environment = {};
  instances.clear();
  opaque.clear();
  transparent.clear();
  billboardVertices.clear();
  billboards.clear();
  uiVertices.clear();
  ui.clear();
  stats = {};
}

}  // namespace engine
