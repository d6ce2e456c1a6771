#pragma once
// TrailRenderer: leaves points behind its moving object — a new one each time the object is
// `minVertexDistance` from the newest — and drops each point `time` seconds after it was
// left. Width and colour run linearly from the start values at the object to the end values
// at the oldest possible age. Enabling the component starts a fresh trail.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Billboard.h"

namespace engine {

class Material;
class ParticleSimulator;

class TrailRenderer : public Component, public BillboardSource {
 public:
  struct Point {
    glm::vec3 position{0};
    float age = 0;  // scaled seconds since it was left
  };

  float time = 5;  // seconds a point lasts
  float minVertexDistance = 0.1f;
  float startWidth = 1;
  float endWidth = 0;
  glm::vec4 startColor{1};
  glm::vec4 endColor{1, 1, 1, 0};
  bool emitting = true;  // off: no new points, the old ones still age out
  std::shared_ptr<Material> material;

  ~TrailRenderer() override;

  void Clear() { _points.clear(); }
  // Oldest first.
  const std::vector<Point>& Points() const { return _points; }
  float WidthAt(float age) const;
  glm::vec4 ColorAt(float age) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Inspect(Inspector& inspector) const override;
  void CollectBillboards(BillboardBuilder& builder) const override;

 private:
  friend class ParticleSimulator;
  void Simulate(float dt);
  float AgeFraction(float age) const;

  std::vector<Point> _points;
  mutable std::vector<TrailPoint> _scratch;
  ParticleSimulator* _simulator = nullptr;
  bool _inRenderWorld = false;
};

}  // namespace engine
