#pragma once
// AccessibilityBuilder: the accessibility rows of the settings panel (reduced motion, colour-
// blind safe colours, left-handed, larger text), each flipping its DataManager setting, and
// the AccessibilityLook that puts them on the HUD. Built after the HUD and the power-ups.
namespace engine {
class Scene;
}

void BuildAccessibility(engine::Scene& scene);
