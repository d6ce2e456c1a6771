#include "art/models/BodyRenderers.h"

#include "engine/core/SceneObject.h"

namespace art {

BodyRenderers* BodyRenderers::Gather(engine::SceneObject& root, engine::MeshRenderer& leader) {
  auto* group = root.AddComponent<BodyRenderers>();
  group->leader = &leader;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r != &leader) group->members.emplace_back(r);
  return group;
}

void BodyRenderers::Follow() const {
  const engine::MeshRenderer* lead = leader.Get();
  if (!lead) return;
  for (const auto& ref : members) {
    engine::MeshRenderer* member = ref.Get();
    if (!member) continue;
    if (member->material != lead->material) member->material = lead->material;
    if (member->Enabled() != lead->Enabled()) member->SetEnabled(lead->Enabled());
    member->SetPropertyBlock(lead->PropertyBlock());
  }
}

void BodyRenderers::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, leader, members);
}

}  // namespace art
