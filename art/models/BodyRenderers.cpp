#include "art/models/BodyRenderers.h"

#include <algorithm>
#include <array>

#include "engine/core/SceneObject.h"
#include "engine/render/Prefetch.h"

namespace art {

BodyRenderers* BodyRenderers::Gather(engine::SceneObject& root, engine::MeshRenderer& leader) {
  auto* group = root.AddComponent<BodyRenderers>();
  group->leader = &leader;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r != &leader) group->members.emplace_back(r);
  return group;
}

// A body's members lie apart on the heap, and a late frame visits a horde's thousands of them
// between other components' steps: all of one body's members are asked for before the first is
// touched, so that their waits overlap.
void BodyRenderers::Follow() const {
  const engine::MeshRenderer* lead = leader.Get();
  if (!lead) return;
  constexpr std::size_t kAtOnce = 16;
  std::array<engine::MeshRenderer*, kAtOnce> found;
  for (std::size_t first = 0; first < members.size(); first += kAtOnce) {
    const std::size_t count = std::min(kAtOnce, members.size() - first);
    for (std::size_t k = 0; k < count; ++k)
      if ((found[k] = members[first + k].Get())) engine::Prefetch(found[k]);
    for (std::size_t k = 0; k < count; ++k)
      if (found[k] && !SharesLook(*lead, *found[k])) TakeLeadersLook(*lead, *found[k]);
  }
}

// Most late frames change no body at all: a member is only read until it differs.
bool BodyRenderers::SharesLook(const engine::MeshRenderer& lead, const engine::MeshRenderer& member) {
  return member.material == lead.material && member.Enabled() == lead.Enabled() &&
         member.PropertyBlockStamp() == lead.PropertyBlockStamp();
}

void BodyRenderers::TakeLeadersLook(const engine::MeshRenderer& lead, engine::MeshRenderer& member) {
  if (member.material != lead.material) member.material = lead.material;
  if (member.Enabled() != lead.Enabled()) member.SetEnabled(lead.Enabled());
  if (member.PropertyBlockStamp() != lead.PropertyBlockStamp()) member.CopyPropertyBlock(lead);
}

void BodyRenderers::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, leader, members);
}

}  // namespace art
