#pragma once
// PowerupModels: the units the power-ups send in.
//   LavaRock         the rolling boulder (the root spins); "mesh" its body, "missileTrail" (fire
//                    trail), "groundBurningEffect" (hidden burning ground), "endParticle" (hidden burst)
//   Aircraft         a propeller bomber facing +z, its "propeller" turning
//   AircraftRocket   nose along +z, smoke trail; "explosionEffect" (hidden blast)
//   MissileLauncher  a truck facing +z; "missileLauncherMain" (the rack, at local height 1.55)
//                    whose only children are "missile0".."missile7" (pointing up the rack's +y,
//                    each with a disabled smoke trail and a hidden "explosion")
//   Meteor           a burning rock (the rain itself is the "meteorRain" effect)
//   BalloonBomber    root at the bomb's hanging point: "balloon" (the envelope, its own dissolving
//                    material), "bomb", "projection" (the ground marker 1.7 below the root),
//                    "explosion" (hidden blast at the marker)
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace art {

class PowerupModels {
 public:
  static constexpr int kMissiles = 8;
  static constexpr float kRackLowered = 1.55f;
  static constexpr float kBalloonDropHeight = 1.7f;

  static engine::SceneObject* LavaRock(engine::Scene& scene);
  static engine::SceneObject* Aircraft(engine::Scene& scene);
  static engine::SceneObject* AircraftRocket(engine::Scene& scene);
  static engine::SceneObject* MissileLauncher(engine::Scene& scene);
  static engine::SceneObject* Meteor(engine::Scene& scene);
  static engine::SceneObject* BalloonBomber(engine::Scene& scene);
};

}  // namespace art
