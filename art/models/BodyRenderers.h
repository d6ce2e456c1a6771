#pragma once
// BodyRenderers: makes the renderers of a rigged body's parts look like one. A body made of
// moving parts has a renderer per part, while the game treats the body as one renderer (it swaps
// its material on a freeze, hides it on a shatter, fades it through a property block on death).
// The leader is that one renderer; late in every frame, after the game has changed it, each member
// takes whatever of the leader's material, enabled state and property block it does not share
// (the block's stamp tells, without comparing values).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace art {

class BodyRenderers : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> leader;
  std::vector<engine::Ref<engine::MeshRenderer>> members;

  // Adds a BodyRenderers to `root` with `leader` and every other renderer under root as members.
  static BodyRenderers* Gather(engine::SceneObject& root, engine::MeshRenderer& leader);
  // Copies the leader's state onto the members now (also done every late frame).
  void Follow() const;

  void LateUpdate() override { Follow(); }
  void Inspect(engine::Inspector& inspector) const override;

 private:
  static bool SharesLook(const engine::MeshRenderer& lead, const engine::MeshRenderer& member);
  static void TakeLeadersLook(const engine::MeshRenderer& lead, engine::MeshRenderer& member);
};

}  // namespace art
