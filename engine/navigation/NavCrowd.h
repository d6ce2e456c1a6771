#pragma once
// NavCrowd (internal to engine/navigation): the crowd of agents walking on a NavTileMesh, with
// avoidance priorities layered on top of the crowd's symmetric collision handling. Positions
// here are the mesh's own (heights as the mesh reports them).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavigationWorld.h"

class dtCrowd;

namespace engine {

class NavTileMesh;

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
  int priority = 50;  // 0 most important

  bool operator==(const NavAgentParams&) const = default;
};

// Slide: a move the agent could walk keeps its path and velocity (a transform moved by a tween).
// Warp: the agent starts over there, at rest, and plans again.
enum class PlaceMode { Slide, Warp };

struct NavAgentState {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  glm::vec3 target{0};
  float remainingDistance = 0;
  bool hasTarget = false;
  bool pathPending = false;
};

class NavCrowd {
 public:
  NavCrowd();
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // `maxAgents` is the first capacity: a full crowd doubles it as the next agent joins.
  bool Init(NavTileMesh& mesh, int maxAgents, float maxAgentRadius, const NavAvoidance& avoidance = {});

  // At a point on the mesh; -1 only when the crowd could not grow.
  int Add(glm::vec3 onMesh, const NavAgentParams& params);
  void Remove(int id);
  void SetParams(int id, const NavAgentParams& params);
  bool SetTarget(int id, glm::vec3 onMesh);
  void ClearTarget(int id);
  void Place(int id, glm::vec3 onMesh, PlaceMode mode);
  NavAgentState State(int id) const;
  int Count() const { return _count; }
  int Capacity() const;

  void Update(float delta);
  // The mesh changed under the paths: every agent with a target plans again.
  void ReplanAll();

 private:
  struct Slot {
    NavAgentParams params;
    glm::vec3 target{0};
    glm::vec3 before{0};    // position when the last update began
    glm::vec3 velocity{0};  // the move the last update made, per second
    bool hasTarget = false;
  };

  bool Valid(int id) const;
  dtCrowd* MakeCrowd(int maxAgents) const;
  bool Grow();
  // Detour's agent indices number the slots too.
  Slot& SlotOf(int id) { return _slots[static_cast<std::size_t>(id)]; }
  const Slot& SlotOf(int id) const { return _slots[static_cast<std::size_t>(id)]; }
  bool MixedPriorities() const;
  void EnforcePriorities(float delta);
  int Priority(int id) const;
  void UndoMixedPushes(const std::vector<int>& walking, float delta);
  void SettleByPriority(const std::vector<int>& walking);
  void SlideTo(int id, glm::vec3 point);

  dtCrowd* _crowd = nullptr;
  NavTileMesh* _mesh = nullptr;
  float _maxAgentRadius = 0;
  NavAvoidance _avoidance;
  std::vector<Slot> _slots;
  std::vector<int> _active;  // ids of the live agents, ascending: the only ones walked
  int _count = 0;
};

}  // namespace engine
