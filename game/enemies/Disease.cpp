/*
 * Plays the effect when an object tagged as a bullet enters; other tags or an unset effect do
 * nothing.
 */
#include "game/enemies/Disease.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"

void Disease::OnTriggerEnter(engine::Collider& other) {
  if (other.GetSceneObject().CompareTag(engine::Tags::Bullet) && bloodExplosion) bloodExplosion->Play();
}

void Disease::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, bloodExplosion);
}
