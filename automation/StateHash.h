#pragma once
// StateHash: one number for the state of a run, so that a replay can show it ended exactly
// where the recorded session did. Covers every scene object's name, active flag and local
// transform (active scene, then the persistent scene, in their order) and every live
// component's class and inspectable fields in creation order, plus the frame count and the
// game time. Floats are hashed by their bits: a replay on the same build matches exactly.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace automation {

class StateHash {
 public:
  static std::uint64_t Compute(engine::Engine& engine);
  // Everything the hash covers, as text, in the same order.
  static std::string Describe(engine::Engine& engine);
  // Writes Describe to the file named by GRAVELMOOR_STATE_DUMP, if that is set: to find where
  // a replay parted from its recording, run both with it and compare the files.
  static void WriteDescriptionIfAsked(engine::Engine& engine);
};

}  // namespace automation
