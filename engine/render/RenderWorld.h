#pragma once
// RenderWorld: the engine's list of what can be drawn — the live mesh renderers, cameras,
// lights and billboard sources. Components join when enabled on an active object and leave
// when disabled or destroyed, so a frame's walk never meets an inactive one.
#include <vector>

#include "engine/core/EngineService.h"

namespace engine {

class BillboardSource;
class Camera;
class Engine;
class Light;
class MeshRenderer;

class RenderWorld : public EngineService {
 public:
  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;

  // The running engine's world; nullptr when no engine exists.
  static RenderWorld* Current();

  void Add(MeshRenderer& renderer);
  void Remove(MeshRenderer& renderer);
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Light& light);
  void Remove(Light& light);
  void Add(BillboardSource& source);
  void Remove(BillboardSource& source);

  const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }
  const std::vector<Camera*>& Cameras() const { return _cameras; }  // in the order they were enabled
  const std::vector<Light*>& Lights() const { return _lights; }
  const std::vector<BillboardSource*>& BillboardSources() const { return _sources; }

 private:
  std::vector<MeshRenderer*> _renderers;
  std::vector<Camera*> _cameras;
  std::vector<Light*> _lights;
  std::vector<BillboardSource*> _sources;
};

}  // namespace engine
