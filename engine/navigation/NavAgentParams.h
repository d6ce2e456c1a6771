#pragma once
// NavAgentParams (internal to engine/navigation): what a crowd agent is given each step.

namespace engine {

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
  int priority = 50;  // 0 most important

  bool operator==(const NavAgentParams&) const = default;
};

}  // namespace engine
