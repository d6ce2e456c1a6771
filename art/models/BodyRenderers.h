#pragma once
// BodyRenderers: makes the renderers of a rigged body's parts look like one. A body made of
// moving parts has a renderer per part, while the game treats the body as one renderer (it swaps
// its material on a freeze, hides it on a shatter, fades it through a property block on death).
// The leader is that one renderer; its members follow it. Late in a frame in which the leader's
// material, enabled state or property block changed, or a member's was changed by anything else
// (MeshRenderer::LookEdits), each member takes whatever of the leader's look it does not share.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace art {

class BodyRenderers : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> leader;

  // Adds a BodyRenderers to `root` with `leader` and every other renderer under root as members.
  static BodyRenderers* Gather(engine::SceneObject& root, engine::MeshRenderer& leader);
  const std::vector<engine::Ref<engine::MeshRenderer>>& Members() const { return _members; }
  // Copies the leader's look onto the members now.
  void Follow() const;

  void LateUpdate() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  // The leader's look as the members last took it, and the edit count then.
  struct Seen {
    std::shared_ptr<engine::Material> material;  // held: a new material never reuses its address
    std::uint64_t blockStamp = 0;
    std::uint64_t edits = 0;
    bool enabled = false;
  };

  bool StillFollowing(const engine::MeshRenderer& lead) const;

  std::vector<engine::Ref<engine::MeshRenderer>> _members;
  Seen _seen;
  bool _followed = false;  // the members have taken the leader's look at least once
};

}  // namespace art
