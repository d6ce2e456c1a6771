#pragma once
// HudBuilder: the game screen on the 1080 x 1920 canvas — the start screen, the in-play HUD,
// the end screen, the tutorial overlay and the popups — with the UIManager record and the four
// panels wired to it. Objects are named for the automation: after the field that refers to
// them, `Class.field` where two classes share a field name, and a button after its handler.
namespace engine {
class Scene;
}

namespace VellTemplate {
class UIManager;
}

// Builds the HUD in `scene`; the UIManager's scene object is the last child of the canvas.
VellTemplate::UIManager* BuildHud(engine::Scene& scene);
