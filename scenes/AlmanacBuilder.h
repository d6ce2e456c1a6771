#pragma once
// AlmanacBuilder: the enemy almanac (a button on the start screen opening a screen of every
// kind, drawn by the new-enemy showcase's camera) and the strip that previews the level's
// kinds. Built after the HUD, the battlefield's spawners and the showcase.
namespace engine {
class Scene;
}

void BuildAlmanac(engine::Scene& scene);
