#pragma once
// The feedback's part of the game scene, from the scene data's "feedback" section: the
// FeedbackManager with its floating rewards and flying coins, the castle's health bar, the
// edge glow of a hit on the gates, the enemies' health pips, the field's bursts and the boss
// banner. Two canvases of their own: one under the HUD for what sits on the field, one over it
// for the rewards and the coins that fly to the counter. It finds the HUD's parts by name, so it runs after
// the HUD, the camera and the castle are built.
namespace engine {
class Scene;
}

class DataNode;

void BuildFeedback(engine::Scene& scene, const DataNode& node);
