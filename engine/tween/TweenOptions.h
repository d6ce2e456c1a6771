#pragma once
// The small choices a tween is made with.
#include <cstdint>

namespace engine {

// Restart: every loop runs from the start value again. Yoyo: every other loop runs backwards.
enum class LoopType : std::uint8_t { Restart, Yoyo };

// Shortest: turn by the shortest rotation to the end orientation.
// Euler: run the Euler angles themselves, so (0, 0, 360) more is one full turn.
enum class RotateMode : std::uint8_t { Shortest, Euler };

// Linear: straight segments between waypoints. CatmullRom: a smooth curve through them.
enum class PathType : std::uint8_t { Linear, CatmullRom };

// Which world axes a look-at may turn about: None frees all, Y only turns about the vertical.
enum class AxisConstraint : std::uint8_t { None, X, Y, Z };

}  // namespace engine
