#pragma once
// Effects: the particle effects, as settings of engine::ParticleSystem, by name:
//   muzzleFlash hit bloodBurst deathPuff freezeStart iceShatter waterSplash burningGround
//   fireTrail explosion smallExplosion bigExplosion lavaBurst meteorRain freezeMist dustPuff dragDust
//   digDust digClods iceCrack splashRing
//   (with the fireball and bigFireball layers that Create puts under the two explosions, and the
//   iceFlash and iceFrost layers under iceShatter)
// Effects play when their object is shown (playOnEnable) and on Play(), except the ones the game
// only ever plays: muzzleFlash, hit, bloodBurst, fireTrail and dragDust wait for Play(). An effect that
// rides on a pooled body and is played by the game (an enemy's death puff) should have
// playOnEnable turned off too, or it bursts at every spawn. Looping effects (burningGround,
// fireTrail, meteorRain, freezeMist, dragDust) run until stopped. Effects that the game
// re-aims in the world (explosions) throw their particles every way, so their rotation is free;
// cone effects come out along the object's forward axis.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ParticleSystem;
class Scene;
class SceneObject;
class TrailRenderer;
}  // namespace engine

namespace art {

class Effects {
 public:
  static const std::vector<std::string>& Names();
  // Sets `system` up as the named effect. False, with a warning, for an unknown name.
  static bool Configure(std::string_view name, engine::ParticleSystem& system);
  // A child of `parent` named `objectName` (the effect's name if empty) carrying the effect,
  // turned so that cone effects point the way they are meant to (up, or down for the rain),
  // with its extra layers as children (they play when the effect's object is shown).
  static engine::SceneObject* Create(std::string_view name, engine::SceneObject& parent, std::string objectName = {});
  static engine::SceneObject* Create(std::string_view name, engine::Scene& scene);
  // The smoke trail of missiles and rockets.
  static void SmokeTrail(engine::TrailRenderer& trail);
};

}  // namespace art
