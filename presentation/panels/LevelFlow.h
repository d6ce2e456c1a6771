#pragma once
// LevelFlow: the level being played, as the HUD and its panels see it. The game implements it
// (GameLevelFlow) and the HUD builder hands it to them: this layer sits below the game and
// cannot name its managers. Each call reads the game as it is at that moment.
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace VellTemplate {

class LevelFlow {
 public:
  virtual ~LevelFlow() = default;

  // The level's number; 1 when there is no game manager.
  virtual int Number() const = 0;
  // Calls `started` when the level starts and `ended` (true on victory) when it ends, while
  // `owner` lives; false when there is no level to follow.
  virtual bool Follow(const engine::Object& owner, std::function<void()> started, std::function<void(bool)> ended) = 0;
  // The level's music, or null.
  virtual engine::AudioSource* Music() const = 0;
  // Starts the level; false when there is no level.
  virtual bool Start() = 0;
  // Loads the scene again; false when there is no game manager.
  virtual bool Restart() = 0;
  // The stars (1-3) the level was just won with; 0 before it is won or when there is no level.
  virtual int Stars() const = 0;
  // The best stars saved for the level to play (Number()); 0 when it was never won.
  virtual int BestStars() const = 0;
  // The level's energy stands exactly at its maximum; false when there is no energy store.
  virtual bool IsEnergyFull() const = 0;
};

}  // namespace VellTemplate
