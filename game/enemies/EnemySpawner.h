#pragma once
// EnemySpawner: a spawn line of the battlefield. LevelData switches on the one that plays the
// level. Spawning, the pool and the boss come with the enemies themselves.
#include "engine/core/Component.h"

class EnemySpawner : public engine::Component {};
