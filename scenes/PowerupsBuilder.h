#pragma once
// The power-ups' part of the game scene, from the scene data's "powerups" section: the
// PowerupManager with its points, the lava rock, the meteor rain, the aircraft and its rocket
// template, the missile launcher with its target points, the balloon bomber, and the ground's
// collider that rockets explode on. It wires the HUD's power-up buttons, so it runs after the
// HUD and the obstacles (the energy) are built.
namespace engine {
class Scene;
}

class AircraftRocket;
class DataNode;

void BuildPowerups(engine::Scene& scene, const DataNode& data);

// One rocket of the aircraft strike: the look, a small trigger that meets the ground, the blast
// (hidden, tag "Rocket") with its trigger volume and sound. Active, at the root.
AircraftRocket* MakeAircraftRocket(engine::Scene& scene);
