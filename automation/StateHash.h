#pragma once
// StateHash: one number for the state of a run, so that a replay can show it ended exactly
// where the recorded session did. Covers every scene object's name, active flag and local
// transform (active scene, then the persistent scene, in their order) and every live
// component's class and inspectable fields in creation order, plus the frame count and the
// game time. Floats are hashed by their bits: a replay on the same build matches exactly.
#include <cstdint>

namespace engine {
class Engine;
}

namespace automation {

class StateHash {
 public:
  static std::uint64_t Compute(engine::Engine& engine);
};

}  // namespace automation
