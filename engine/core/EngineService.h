#pragma once
// EngineService: a subsystem that lives as long as its engine (the physics world, the
// navigation crowd, the tween runner). Made on first use by Engine::Service<T>().
namespace engine {

class Engine;

class EngineService {
 public:
  virtual ~EngineService() = default;
};

}  // namespace engine
