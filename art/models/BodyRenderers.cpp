#include "art/models/BodyRenderers.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/Prefetch.h"

namespace art {

BodyRenderers* BodyRenderers::Gather(engine::SceneObject& root, engine::MeshRenderer& leader) {
  auto* group = root.AddComponent<BodyRenderers>();
  group->leader = &leader;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r != &leader) {
      r->MarkFollower();
      group->_members.emplace_back(r);
    }
  return group;
}

// A body's members lie apart on the heap, and a horde's late frame may visit thousands of them
// between other components' steps: all of one body's members are asked for before the first is
// touched, so that their waits overlap.
void BodyRenderers::Follow() const {
  const engine::MeshRenderer* lead = leader.Get();
  if (!lead) return;
  constexpr std::size_t kAtOnce = 16;
  std::array<engine::MeshRenderer*, kAtOnce> found;
  for (std::size_t first = 0; first < _members.size(); first += kAtOnce) {
    const std::size_t count = std::min(kAtOnce, _members.size() - first);
    for (std::size_t k = 0; k < count; ++k)
      if ((found[k] = _members[first + k].Get())) engine::Prefetch(found[k]);
    for (std::size_t k = 0; k < count; ++k)
      if (found[k]) found[k]->TakeLookOf(*lead);
  }
}

// Most late frames change no body at all, and then no member is read.
bool BodyRenderers::StillFollowing(const engine::MeshRenderer& lead) const {
  return _followed && lead.GetMaterial() == _seen.material && lead.Enabled() == _seen.enabled &&
         lead.PropertyBlockStamp() == _seen.blockStamp && engine::MeshRenderer::LookEdits() == _seen.edits;
}

void BodyRenderers::LateUpdate() {
  const engine::MeshRenderer* lead = leader.Get();
  if (!lead || StillFollowing(*lead)) return;
  Follow();
  _seen = {lead->GetMaterial(), lead->PropertyBlockStamp(), engine::MeshRenderer::LookEdits(), lead->Enabled()};
  _followed = true;
}

void BodyRenderers::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, leader);
  inspector.Field("members", _members);
}

}  // namespace art
