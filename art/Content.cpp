/*
 * Makes the icons, sounds, animator controllers and, given a scene, the models' meshes in one
 * pass, counting each part, and clears those stores again.
 */
#include "art/Content.h"

#include "art/Models.h"
#include "art/clips/Clips.h"
#include "art/icons/Icons.h"
#include "art/models/Materials.h"
#include "art/models/MeshLibrary.h"
#include "art/sounds/Sounds.h"
#include "engine/core/SceneObject.h"

namespace art {

ContentSummary Content::Generate(engine::Scene* scene) {
  ContentSummary summary;
  Icons::GenerateAll();
  summary.icons = Icons::Names().size();
  Sounds::GenerateAll();
  summary.sounds = Sounds::Names().size();
  for (const std::string& kind : Models::EnemyKinds()) Clips::Enemy(kind);
  Clips::Enemy("GIANT");
  Clips::Guard();
  // The two beyond the enemy kinds are the "GIANT" and guard controllers.
  summary.controllers = Models::EnemyKinds().size() + 2;
  if (scene)
    for (const std::string& name : Models::Names()) engine::Destroy(Models::Build(name, *scene));
  // Counted last, to include what the models just built added.
  summary.meshes = MeshLibrary::Count();
  return summary;
}

void Content::Clear() {
  MeshLibrary::Clear();
  Clips::Clear();
  Icons::Clear();
  Sounds::Clear();
  Materials::Clear();
}

}  // namespace art
