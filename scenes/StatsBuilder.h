#pragma once
// StatsBuilder: the level's statistics: the LevelStats that counts them and the StatsBoard at
// the foot of the end screen ("endPanel"), shown under the won and the lost title alike.
namespace engine {
class Scene;
}

void BuildLevelStats(engine::Scene& scene);
