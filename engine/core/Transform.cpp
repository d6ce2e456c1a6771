#include "engine/core/Transform.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

#if defined(__SSE2__)
// The products below take the same steps as glm's, in the same order, four lanes at a time:
// each column is ((a0 * b0 + a1 * b1) + a2 * b2) + a3 * b3, so every result is the same to the
// last bit (signs of zero included) as the scalar code's, which the state hashes depend on.
struct Columns {
  __m128 c[4];
};

Columns Load(const glm::mat4& m) { return {{_mm_loadu_ps(&m[0][0]), _mm_loadu_ps(&m[1][0]), _mm_loadu_ps(&m[2][0]), _mm_loadu_ps(&m[3][0])}}; }

template <int lane>
__m128 Splat(__m128 v) {
  return _mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane));
}

__m128 Combine(const Columns& a, __m128 b) {
  __m128 r = _mm_mul_ps(a.c[0], Splat<0>(b));
  r = _mm_add_ps(r, _mm_mul_ps(a.c[1], Splat<1>(b)));
  r = _mm_add_ps(r, _mm_mul_ps(a.c[2], Splat<2>(b)));
  return _mm_add_ps(r, _mm_mul_ps(a.c[3], Splat<3>(b)));
}

Columns Multiply(const Columns& a, const Columns& b) {
  return {{Combine(a, b.c[0]), Combine(a, b.c[1]), Combine(a, b.c[2]), Combine(a, b.c[3])}};
}

// translate(I, p) * mat4_cast(r) * scale(I, s), then parent * local.
void ComposeWorld(const glm::mat4* parent, glm::vec3 p, glm::quat r, glm::vec3 s, glm::mat4& out) {
  const __m128 e0 = _mm_setr_ps(1, 0, 0, 0), e1 = _mm_setr_ps(0, 1, 0, 0), e2 = _mm_setr_ps(0, 0, 1, 0),
               e3 = _mm_setr_ps(0, 0, 0, 1);
  __m128 t = _mm_mul_ps(e0, _mm_set1_ps(p.x));
  t = _mm_add_ps(t, _mm_mul_ps(e1, _mm_set1_ps(p.y)));
  t = _mm_add_ps(t, _mm_mul_ps(e2, _mm_set1_ps(p.z)));
  t = _mm_add_ps(t, e3);
  const Columns translation{{e0, e1, e2, t}};
  const glm::mat3 m = glm::mat3_cast(r);
  const Columns rotation{{_mm_setr_ps(m[0][0], m[0][1], m[0][2], 0), _mm_setr_ps(m[1][0], m[1][1], m[1][2], 0),
                          _mm_setr_ps(m[2][0], m[2][1], m[2][2], 0), e3}};
  const Columns scale{{_mm_mul_ps(e0, _mm_set1_ps(s.x)), _mm_mul_ps(e1, _mm_set1_ps(s.y)),
                       _mm_mul_ps(e2, _mm_set1_ps(s.z)), e3}};
  Columns world = Multiply(Multiply(translation, rotation), scale);
  if (parent) world = Multiply(Load(*parent), world);
  for (int i = 0; i < 4; ++i) _mm_storeu_ps(&out[i][0], world.c[i]);
}
#else
void ComposeWorld(const glm::mat4* parent, glm::vec3 p, glm::quat r, glm::vec3 s, glm::mat4& out) {
  const glm::mat4 local = glm::translate(glm::mat4(1), p) * glm::mat4_cast(r) * glm::scale(glm::mat4(1), s);
  out = parent ? *parent * local : local;
}
#endif

}  // namespace

namespace {

// A turn about one axis, the other two angles +0, is that axis's quaternion (cos, sin on the
// axis, +0 elsewhere): in the product of the three, every term the identities add is a zero that
// sums to +0, so the result is the same to the bit without the two other sines and products.
std::optional<glm::quat> AboutOneAxis(glm::vec3 radians) {
  auto plusZero = [](float v) { return std::bit_cast<std::uint32_t>(v) == 0; };
  const bool x = !plusZero(radians.x), y = !plusZero(radians.y), z = !plusZero(radians.z);
  if (x + y + z != 1) return std::nullopt;
  const int axis = x ? 0 : (y ? 1 : 2);
  const float half = radians[axis] * 0.5f;
  if (half == 0 || !std::isfinite(half)) return std::nullopt;  // the sine or cosine would be 0 or NaN
  glm::vec3 v(0);
  v[axis] = std::sin(half);
  return glm::quat(std::cos(half), v);
}

}  // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  if (const auto single = AboutOneAxis(r)) return *single;
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat q) {
  // Inverse of EulerToQuat (y * x * z order).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
  glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
  return {wrap(deg.x), wrap(deg.y), wrap(deg.z)};
}

[[gnu::noinline]] void Transform::WritePending() const {
  _pending->Write();
  assert(!_pending->Due() && "a pending pose is written once");
}

void Transform::SetLocalPosition(glm::vec3 p) {
  Settle();
  _localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(glm::quat r) {
  Settle();
  _localRotation = glm::normalize(r);
  MarkDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
  Settle();
  _localScale = s;
  MarkDirty();
}

void Transform::SetLocalPose(glm::vec3 p, glm::quat r, glm::vec3 s) {
  Settle();
  _localPosition = p;
  _localRotation = glm::normalize(r);
  _localScale = s;
  MarkDirty();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(LocalRotation()); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

// One pass down the chain of parents: each world matrix is remade when a change along the chain
// above it (or its own) is newer than the one it was made for. A pending pose along the chain is
// written before that transform's version is compared.
const glm::mat4& Transform::LocalToWorld() const {
  constexpr int kWindow = 16;
  const Transform* chain[kWindow];
  int depth = 0;
  for (const Transform* t = this; t && depth < kWindow; t = t->_parent) chain[depth++] = t;
  std::uint64_t version = 0;
  const glm::mat4* above = nullptr;
  if (const Transform* rest = chain[depth - 1]->_parent) {  // deeper than the window: its top first
    above = &rest->LocalToWorld();
    version = rest->_worldVersion;
  }
  for (int i = depth - 1; i >= 0; --i) {
    const Transform& t = *chain[i];
    t.Settle();  // all above is settled: a pose written now moves this and what lies below it
    version = std::max(version, t._changed);
    if (t._worldVersion != version) {
      ComposeWorld(above, t._localPosition, t._localRotation, t._localScale, t._world);
      t._worldVersion = version;
    }
    above = &t._world;
  }
  return _world;
}

std::uint64_t Transform::Version() const {
  std::uint64_t latest = 0;
  for (const Transform* t = this; t; t = t->_parent) {
    t->Settle();
    latest = std::max(latest, t->_changed);
  }
  return latest;
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

glm::quat Transform::Rotation() const {
  Settle();
  return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

glm::vec3 Transform::LossyScale() const {
  Settle();
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(glm::vec3 p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(glm::quat r) {
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
  Settle();
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  _localRotation = glm::normalize(_parent ? glm::inverse(_parent->Rotation()) * r : r);
  MarkDirty();
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 up) {
  glm::vec3 dir = worldPoint - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;  // looking at itself: keep the rotation
  dir = glm::normalize(dir);
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
  glm::vec3 worldPos = Position();
  glm::quat worldRot = Rotation();
  glm::vec3 worldScale = LossyScale();
  Detach();
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (keepWorldPlacement) {
    glm::vec3 parentScale = _parent ? _parent->LossyScale() : glm::vec3(1);
    auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
    _localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
    _localRotation = _parent ? glm::inverse(_parent->Rotation()) * worldRot : worldRot;
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
  }
  MarkDirty();
  _owner.RefreshHierarchy();  // an inactive parent deactivates the subtree
}

void Transform::Detach() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

std::size_t Transform::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = _parent; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

// A change is one tick of a clock shared by every transform: the subtree below sees it through
// Version() without being walked, so moving a root of a thousand parts costs the same as one.
void Transform::MarkDirty() {
  static std::uint64_t clock = 0;
  _changed = ++clock;
}

}  // namespace engine
