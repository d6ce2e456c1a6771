#pragma once
// LandscapeBuilder: where the play screen's bottom rows go when the window is wider than tall
// (presentation/hud/LandscapeLayout). Built after the HUD, the power-ups and the accessibility
// look, whose mirror the moved pieces share.
namespace engine {
class Scene;
}

void BuildLandscapeLayout(engine::Scene& scene);
