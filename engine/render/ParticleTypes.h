#pragma once
// The small value types of particle systems: start-value ranges, linear over-life changes,
// bursts, the enumerations, and the particle records the renderer reads.
#include <glm/glm.hpp>

namespace engine {

class SceneObject;

// What a particle struck, and where (world space).
struct ParticleHit {
  SceneObject* object = nullptr;
  glm::vec3 point{0};
};

// A start value: a constant when min == max, else drawn uniformly between the two.
struct ParticleRange {
  float min = 1;
  float max = 1;
  static constexpr ParticleRange Constant(float v) { return {v, v}; }
};

// A start colour: a constant when a == b, else a random blend of the two.
struct ParticleColorRange {
  glm::vec4 a{1};
  glm::vec4 b{1};
  static ParticleColorRange Constant(glm::vec4 c) { return {c, c}; }
};

// A factor that goes linearly from `start` at birth to `end` at death.
template <class T>
struct ParticleOverLife {
  T start;
  T end;
  T At(float lifeFraction) const { return start + (end - start) * lifeFraction; }
};

// `count` particles at once when the play cycle reaches `time` seconds.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

enum class ParticleShape { Cone, Sphere };
enum class ParticleSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleCollisionResponse { Kill, Bounce };

// A particle as simulated: position and velocity in the system's simulation space.
struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  glm::vec4 startColor{1};
};

// A particle as drawn: world position, current size and colour.
struct LiveParticle {
  glm::vec3 position{0};
  float size = 1;
  glm::vec4 color{1};
  float age = 0;
  float lifetime = 1;
};

}  // namespace engine
