// PhysicsWorld: trigger overlaps, raycasts and overlap queries on Bullet's collision world.
//
// Requirements
//   - Box, sphere and capsule colliders that can be enabled, disabled, resized, turned into or
//     out of triggers and moved by anyone (code, tweens, agents) at any time.
//   - Once per fixed step: enter / stay / leave to every active, enabled component of both
//     objects of each touching pair in which at least one collider is a trigger. Two plain
//     colliders never report: there are no dynamics.
//   - Callbacks may destroy, move, disable or resize anything, the step's own colliders too.
//   - The same run gives the same callbacks in the same order.
//   - Raycasts and overlap queries see triggers and respect layer masks; they see colliders
//     moved since the last step.
//
// Assumptions
//   - Objects are freed only at the end of a frame (the engine defers destruction), so a
//     Collider* taken during a step stays valid to the step's end.
//   - Everything runs on the game loop's one thread.
//
// Algorithm, per step
//   1. Sync: each body compares its collider's state with what Bullet has. A collider that
//      stopped taking part (disabled, inactive object, marked for destruction) leaves the
//      collision world; one that started is added. A body out of the world is looked at again
//      only once its collider is enabled: most colliders of a horde are off (its pool's spare
//      enemies, the sensors an enemy switches on now and then), and the walk never reaches
//      them. The collider and its object are read only after the collider said something the
//      world copies may have changed (flags, shape, layer, life, a mark for destruction); a
//      step reads of each body one dense entry and, through it, its transform. A changed
//      transform version or shape version updates the placement (the world scale goes into
//      the shape, which is rebuilt only when the dimensions or the scale changed) and the
//      broadphase box of that body only, worked out as the shape's own getAabb does it from
//      the entry, against the stored boxes the entry keeps copies of.
//   2. Detect: only pairs with a trigger can report, and triggers are few (tens) while plain
//      colliders are many (hundreds of enemies). So each trigger asks the broadphase tree for
//      the boxes that meet its own; no pair cache is kept and plain-versus-plain pairs are
//      never looked at. Of two triggers, the one on the layer with fewer triggers asks (the
//      lower id on equal counts), and a trigger that can meet only such triggers skips its own
//      query. Pairs that cannot matter are dropped before any test: two static colliders (a
//      guard's sensor over the ditches and the ground, which would stay forever), or two layers
//      that the ignore table keeps apart. Most triggers are static (ditches, sensors, the gate)
//      and stand among static bodies, so a static trigger asks a second tree that holds only
//      the bodies that are not static, on the layers static triggers meet (the same boxes as
//      the broadphase's, refitted with room to move): it never meets the static neighbours it
//      would drop, nor a horde's wounds. A static trigger that meets a layer the tree does not
//      hold yet asks the broadphase, and the tree takes that layer in from the next sync on.
//      Each candidate pair gets a yes/no test on the shapes' cores (a capsule's segment, a
//      ball's centre, a box without rounding) against the sum of their radii: touching counts,
//      a penetration depth is never needed. The test is closed-form (ShapeCore) for every pair
//      but box against box, which goes to GJK. A pair whose two
//      bodies have not changed since the last step (placement, shape, trigger flag, place in
//      the world) keeps the last step's answer untested: most trigger pairs are of things
//      that stand still (guard sensors against ditches and guards).
//   3. Diff and dispatch: the touching pairs, keyed by the two creation ids (lower first),
//      are sorted and compared with the last step's list. Leaves come first, then enters and
//      stays, each in key order; within a pair the lower id's object hears first. The new
//      list is stored before the first callback, so a callback sees a consistent world.
//
// Leaves
//   - A collider that is disabled, whose object is deactivated, or that is marked for
//     destruction reports its leaves at the next step, like any pair that stops touching.
//   - A collider destroyed before that step (the end of the frame comes first) reports its
//     leaves at once, from its OnDestroy, to the other object's components; objects that are
//     themselves being destroyed hear nothing. The dying collider is still valid during the
//     call, though its own object's components are already switched off.
//
// Queries
//   - Raycasts sync first, then use Bullet's ray test with a layer (and trigger) filter. An
//     endless ray is clipped to the bounds of what is in the world, for float precision. A
//     ray that starts inside a collider does not hit that collider.
//   - OverlapSphere uses the same broadphase query and core test as the triggers.
//
// Data
//   - bodies: one PhysicsBody per woken collider (swap-removed; the collider keeps a pointer).
//   - sync: per slot of bodies, what the step's walk reads (SyncEntry), side by side; whether
//     the sync looks at it at all (in the world, or may join).
//   - movers: a box tree of the bodies in the world that are not static, on the layers of
//     moverLayers (and those on layers out of the table's range, once it holds any).
//   - current: the sorted touching pairs of the last step; every pointer in it is a live
//     collider because destruction removes its pairs first.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCore.h"

namespace engine {

// What the pair tests and queries read of a body, after the Bullet object whose placement a
// move writes: a moved body's writes fall on few lines.
struct PhysicsBody {
  btCollisionObject object;
  ShapeCore core;
  // The detection after its last change (placed, resized, joined or left the world, turned into
  // or out of a trigger, moved to another layer, made static or not): a body in the world whose
  // last change came before the last detection is settled, and its pairs keep that answer.
  std::uint64_t changedBefore = 0;
  // Copied from the collider and its object when they change: what the pair filter reads.
  int layer = 0;
  bool isStatic = false;
  bool trigger = false;
  bool inWorld = false;
  btDbvtNode* moverLeaf = nullptr;  // its box in the tree of bodies that are not static
  Collider* collider = nullptr;
  std::uint64_t id = 0;
  std::size_t slot = 0;
  std::unique_ptr<btCollisionShape> shape;
  bool Settled(std::uint64_t detection) const { return inWorld && changedBefore < detection; }
};

// What a step's walk reads of each body, one after another for every body: a horde's
// colliders, objects and Bullet objects lie scattered over far more memory than the cache
// holds, so the walk reads them only for a body that moved (its transform) or that its
// collider said may have changed (`restate`: flags, shape, layer, life).
struct SyncEntry {
  PhysicsBody* body = nullptr;
  const Transform* transform = nullptr;  // the collider's object's
  btDbvtProxy* proxy = nullptr;          // while the body is in the world
  std::uint64_t transformVersion = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t shapeVersion = std::numeric_limits<std::uint64_t>::max();
  glm::vec3 center{0};  // the collider's, read at its last restate
  glm::vec3 scale{std::numeric_limits<float>::quiet_NaN()};  // the world scale `built` was made for
  ColliderShape built;
  // The shape's box about its centre before the turn, as Bullet's getAabb makes it; a ball's
  // box does not turn.
  btVector3 reach{0, 0, 0};
  // The broadphase's stretched box of this body and the movers' tree's, as they were stored.
  btDbvtVolume leafBox;
  btDbvtVolume moverBox;
  int layer = 0;  // copies of the body's, for the detection's walk
  bool trigger = false;
  bool turns = true;
  bool leafTakesBoxes = false;  // the broadphase's proxy is one whose box may be stored directly
  bool badPlacement = false;
  bool awake = true;    // in the world, or enabled since it was last seen out of it
  bool restate = true;  // read the collider and its object again
};

namespace {

// Exactly touching shapes count as touching.
constexpr float kTouchSlop = 1e-5f;

enum class TriggerEvent { Enter, Stay, Exit };

struct Overlap {
  std::uint64_t idA;
  std::uint64_t idB;
  Collider* a;
  Collider* b;
  bool operator<(const Overlap& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool operator==(const Overlap& o) const { return idA == o.idA && idB == o.idB; }
};

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

PhysicsBody* BodyOf(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.axis == b.axis;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      auto box = std::make_unique<btBoxShape>(Bt(s.halfExtents));
      box->setMargin(0);  // sharp corners: the core the overlap test sees is the whole box
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule: {
      const float cylinder = std::max(s.height - 2 * s.radius, 0.0f);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(Collider::kMinLength);
}

// Layer mask and trigger filter shared by every query.
struct QueryFilter {
  LayerMask mask;
  bool hitTriggers;
  bool Accepts(const btBroadphaseProxy* proxy) const {
    const PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return body && mask.Contains(body->collider->GetSceneObject().Layer()) && (hitTriggers || !body->trigger);
  }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
  AllRays(const btVector3& from, const btVector3& to, QueryFilter f) : AllHitsRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
  QueryFilter filter;
};

struct MoverQuery : btDbvt::ICollide {
  explicit MoverQuery(std::vector<PhysicsBody*>& out) : found(out) {}
  void Process(const btDbvtNode* leaf) override { found.push_back(static_cast<PhysicsBody*>(leaf->data)); }
  std::vector<PhysicsBody*>& found;
};

struct BoxQuery : btBroadphaseAabbCallback {
  explicit BoxQuery(std::vector<PhysicsBody*>& out) : found(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (PhysicsBody* body = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) found.push_back(body);
    return true;
  }
  std::vector<PhysicsBody*>& found;
};

// Yes or no: do two convex shapes touch? GJK runs on the cores, without margins, so the
// margins (a ball's or capsule's radius) are added to the distance it finds.
bool GjkTouch(const btCollisionObject& a, const btCollisionObject& b) {
  const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
  const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
  const btTransform& ta = a.getWorldTransform();
  const btTransform& tb = b.getWorldTransform();
  btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
  btGjkEpaSolver2::sResults result;
  if (!btGjkEpaSolver2::Distance(shapeA, ta, shapeB, tb, guess, result))
    return true;  // cores overlap; a GJK failure means the shapes are just touching
  return result.distance <= shapeA->getMargin() + shapeB->getMargin() + kTouchSlop;
}

// Transform::Rotation() and LossyScale() from one walk up the parents: the same products in
// the same order (the root's first), so the same bits.
struct WorldTurnAndScale {
  glm::quat rotation;
  glm::vec3 scale;
};

WorldTurnAndScale WorldTurnAndScaleOf(const Transform& t) {
  constexpr int kDepth = 16;
  const Transform* chain[kDepth];
  int depth = 0;
  for (const Transform* up = &t; up; up = up->Parent()) {
    if (depth == kDepth) return {t.Rotation(), t.LossyScale()};  // deeper than any rig: the plain way
    chain[depth++] = up;
  }
  WorldTurnAndScale world{chain[depth - 1]->LocalRotation(), chain[depth - 1]->LocalScale()};
  for (int i = depth - 2; i >= 0; --i) {
    world.rotation = world.rotation * chain[i]->LocalRotation();
    world.scale = world.scale * chain[i]->LocalScale();
  }
  return world;
}

// For the checks of debug builds that the copies kept per body are what Bullet holds.
[[maybe_unused]] bool SameVolume(const btDbvtVolume& a, const btDbvtVolume& b) {
  return a.Mins() == b.Mins() && a.Maxs() == b.Maxs();
}

[[maybe_unused]] bool SameBox(const PhysicsBody& b, const btVector3& lo, const btVector3& hi) {
  btVector3 bulletLo, bulletHi;
  b.object.getCollisionShape()->getAabb(b.object.getWorldTransform(), bulletLo, bulletHi);
  return lo == bulletLo && hi == bulletHi;
}

bool Touch(const PhysicsBody& a, const PhysicsBody& b) {
  if (const std::optional<bool> touching = ShapeCore::Touch(a.core, b.core, kTouchSlop)) return *touching;
  return GjkTouch(a.object, b.object);
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btNullPairCache noPairs;  // pairs are found per trigger (see Detect), never cached
  btDbvtBroadphase broadphase{&noPairs};
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::vector<SyncEntry> sync;  // per body, in the same order
  btDbvt movers;
  std::uint32_t moverLayers = 0;  // grows as static triggers that meet more layers come
  std::vector<Overlap> current;
  std::vector<Overlap> next;
  std::vector<Overlap> previous;  // Dispatch's scratch lists, kept for their capacity
  std::vector<Overlap> ended;
  std::vector<PhysicsBody*> candidates;
  // Bit j of ignoredLayers[i]: layers i and j never meet.
  std::array<std::uint32_t, LayerMask::kLayerCount> ignoredLayers{};
  std::size_t inWorldCount = 0;
  std::uint64_t detection = 1;  // the next detection's number
  bool dispatching = false;
  // Colliders freed while callbacks run (a scene loaded at once from a callback): skipped.
  std::vector<const Collider*> goneDuringDispatch;

  Impl() {
    // Moving a box must not search for new pairs at once; Detect asks per trigger instead.
    broadphase.m_deferedcollide = true;
    // A moved box is stored stretched ahead of its move by its own half size: a walker's box
    // goes back into the tree every few steps rather than every step. Queries may meet a few
    // more candidates, which the exact test then turns away.
    broadphase.m_prediction = 1;
  }

  ~Impl() {
    for (auto& body : bodies) {
      if (body->inWorld) world.removeCollisionObject(&body->object);
      body->collider->_world = nullptr;
      body->collider->_body = nullptr;
    }
  }

  void AddToWorld(SyncEntry& e) {
    PhysicsBody& b = *e.body;
    world.addCollisionObject(&b.object);
    e.proxy = static_cast<btDbvtProxy*>(b.object.getBroadphaseHandle());
    b.inWorld = true;
    b.changedBefore = detection;
    ++inWorldCount;
    Count(b, 1);
  }

  void RemoveFromWorld(SyncEntry& e) {
    PhysicsBody& b = *e.body;
    LeaveMovers(b);
    world.removeCollisionObject(&b.object);
    e.proxy = nullptr;
    b.inWorld = false;
    b.changedBefore = detection;
    --inWorldCount;
    Count(b, -1);
  }

  void LeaveMovers(PhysicsBody& b) {
    if (!b.moverLeaf) return;
    movers.remove(b.moverLeaf);
    b.moverLeaf = nullptr;
  }

  // Keeps the body's box in the movers' tree (after the broadphase's box is up to date). A
  // refitted box is stretched by half its size each way, so a walker refits every few steps.
  bool InMovers(const PhysicsBody& b) const {
    return !b.isStatic && moverLayers != 0 && (!InRange(b.layer) || ((moverLayers >> b.layer) & 1u));
  }

  // The layers a body on `layer` meets (a layer out of range meets everything).
  std::uint32_t Meets(int layer) const {
    return InRange(layer) ? ~ignoredLayers[static_cast<std::size_t>(layer)] : ~0u;
  }

  // Whether the movers' tree holds every body this static trigger could pair with; if not, it
  // will from the next sync on.
  bool MoversServe(const PhysicsBody& t) {
    const std::uint32_t meets = Meets(t.layer);
    if (InRange(t.layer) && moverLayers != 0 && (meets & ~moverLayers) == 0) return true;
    moverLayers |= InRange(t.layer) ? meets : ~0u;
    return false;
  }

  void SyncMover(SyncEntry& e, bool boxChanged) {
    PhysicsBody& b = *e.body;
    if (!InMovers(b)) {
      LeaveMovers(b);
      return;
    }
    const btDbvtVolume box = btDbvtVolume::FromMM(e.proxy->m_aabbMin, e.proxy->m_aabbMax);
    if (!b.moverLeaf) {
      b.moverLeaf = movers.insert(box, &b);
      e.moverBox = box;
    } else if (boxChanged && !e.moverBox.Contain(box)) {
      btDbvtVolume roomy = box;
      roomy.Expand(e.proxy->m_aabbMax - e.proxy->m_aabbMin);
      movers.update(b.moverLeaf, roomy);
      e.moverBox = roomy;
    }
    assert(SameVolume(e.moverBox, b.moverLeaf->volume));
  }

  void RebuildShape(SyncEntry& e, const ColliderShape& shape) {
    PhysicsBody& b = *e.body;
    if (b.shape && SameShape(shape, e.built)) return;
    auto made = MakeShape(shape);
    b.object.setCollisionShape(made.get());
    e.built = shape;
    NoteReach(e, *made);
    b.shape = std::move(made);  // the old shape goes only once Bullet no longer points at it
  }

  // The box getAabb gives for a shape is its reach, turned with the placement's basis (but a
  // ball's) and put about its origin; kept per body, the step need not visit the shape.
  static void NoteReach(SyncEntry& e, const btCollisionShape& shape) {
    switch (e.built.kind) {
      case ColliderShape::Kind::Box: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btScalar margin = box.getMargin();
        e.reach = box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
        e.turns = true;
        return;
      }
      case ColliderShape::Kind::Sphere: {
        const btScalar margin = shape.getMargin();
        e.reach = btVector3(margin, margin, margin);
        e.turns = false;
        return;
      }
      case ColliderShape::Kind::Capsule: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const btScalar radius = capsule.getRadius();
        e.reach = btVector3(radius, radius, radius);
        e.reach[capsule.getUpAxis()] = radius + capsule.getHalfHeight();
        e.turns = true;
        return;
      }
    }
  }

  // The same products in the same order as the shapes' getAabb, so the same bits.
  static void ShapeBox(const SyncEntry& e, const btTransform& placement, btVector3& lo, btVector3& hi) {
    btVector3 extent = e.reach;
    if (e.turns) {
      const btMatrix3x3 turn = placement.getBasis().absolute();
      extent = e.reach.dot3(turn[0], turn[1], turn[2]);
    }
    lo = placement.getOrigin() - extent;
    hi = placement.getOrigin() + extent;
  }

  // Reads back where the broadphase keeps this body, after the world's own update of its box.
  static void NoteLeaf(SyncEntry& e) {
    e.leafTakesBoxes = e.proxy->stage != btDbvtBroadphase::STAGECOUNT;
    e.leafBox = e.proxy->leaf->volume;
  }

  void Sync(SyncEntry& e) {
    PhysicsBody& b = *e.body;
    bool shapeChanged = false;
    if (e.restate) {
      Collider& c = *b.collider;
      if (!c.TakesPart()) {
        if (b.inWorld) RemoveFromWorld(e);
        e.awake = false;  // out, and only an enable can bring it back
        return;
      }
      e.restate = false;
      Restate(e, c);
      shapeChanged = c.ShapeVersion() != e.shapeVersion;
      e.shapeVersion = c.ShapeVersion();
    }
    const std::uint64_t version = e.transform->Version();
    const bool changed = version != e.transformVersion || shapeChanged;
    if (changed) {
      b.changedBefore = detection;
      e.transformVersion = version;
      if (!Place(e, shapeChanged)) return;
    }
    if (e.badPlacement) return;
    const bool joining = !b.inWorld;
    if (joining) AddToWorld(e);
    // Also after adding: only this pads the box by the contact threshold, as for a moved body.
    if (joining) {
      world.updateSingleAabb(&b.object);
      NoteLeaf(e);
    } else if (changed) {
      UpdateBox(e);
    }
    SyncMover(e, changed || joining);
  }

  // What the world copies of a collider that takes part and of its object.
  void Restate(SyncEntry& e, const Collider& c) {
    PhysicsBody& b = *e.body;
    e.transform = &c.GetTransform();
    e.center = c.Center();
    const bool trigger = c.IsTrigger(), isStatic = c.IsStatic();
    const int layer = c.GetSceneObject().Layer();
    if (trigger != b.trigger || isStatic != b.isStatic || layer != b.layer) {
      if (b.inWorld) Count(b, -1);
      b.trigger = e.trigger = trigger;
      b.isStatic = isStatic;
      b.layer = e.layer = layer;
      if (b.inWorld) Count(b, 1);
      b.changedBefore = detection;
    }
  }

  // The broadphase box of a moved body, as the collision world's update makes it (the shape's
  // box padded by the contact threshold). Most steps a walker's new box still lies inside its
  // stretched leaf in the tree: then the world's update would only store the box (and move
  // the body within the broadphase's bookkeeping lists, which nothing here reads), so it is
  // stored directly. Otherwise the world's update refits the tree.
  void UpdateBox(SyncEntry& e) {
    PhysicsBody& b = *e.body;
    btVector3 lo, hi;
    ShapeBox(e, b.object.getWorldTransform(), lo, hi);
    assert(SameBox(b, lo, hi));
    const btVector3 pad(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= pad;
    hi += pad;
    btDbvtProxy* proxy = e.proxy;
    assert(e.leafTakesBoxes == (proxy->stage != btDbvtBroadphase::STAGECOUNT) && SameVolume(e.leafBox, proxy->leaf->volume));
    constexpr btScalar kLargestBox2 = 1e12f;  // the world's own limit for a moving box
    if (e.leafTakesBoxes && (hi - lo).length2() < kLargestBox2 && e.leafBox.Contain(btDbvtVolume::FromMM(lo, hi))) {
      proxy->m_aabbMin = lo;
      proxy->m_aabbMax = hi;
      return;
    }
    world.updateSingleAabb(&b.object);
    NoteLeaf(e);
  }

  // False when the object's placement is not usable; the body then stays out of the world.
  // A shape is made again only when the collider's dimensions or the world scale changed.
  bool Place(SyncEntry& e, bool shapeChanged) {
    PhysicsBody& b = *e.body;
    const Transform& t = *e.transform;
    const WorldTurnAndScale placed = WorldTurnAndScaleOf(t);
    const glm::vec3 scale = placed.scale;
    const glm::vec3 origin = t.TransformPoint(e.center);
    const glm::quat rotation = placed.rotation;
    const bool finite = Finite(scale) && Finite(origin) && std::isfinite(rotation.w) &&
                        Finite(glm::vec3(rotation.x, rotation.y, rotation.z));
    if (!finite) {
      const Collider& c = *b.collider;
      if (!e.badPlacement)
        Log::Warning(
            "{} on \"{}\": position, rotation or scale is not a number; it takes no part in "
            "physics until it is moved to a real place",
            c.TypeName(), c.GetSceneObject().Name());
      e.badPlacement = true;
      if (b.inWorld) RemoveFromWorld(e);
      return false;
    }
    e.badPlacement = false;
    // The same dimensions at the same scale make the same shape (ScaledShape takes the scale's size).
    if (shapeChanged || scale != e.scale) {
      RebuildShape(e, b.collider->ScaledShape(scale));
      e.scale = scale;
    }
    b.object.setWorldTransform(btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), Bt(origin)));
    b.core = ShapeCore::Of(e.built, origin, rotation);
    return true;
  }

  void SyncAll() {
    const std::size_t n = sync.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kFetchAhead < n) FetchAhead(sync[i + kFetchAhead]);
      if (sync[i].awake) Sync(sync[i]);
    }
  }

  // A horde's bodies do not stay in the cache from one step to the next, and each lies apart
  // from the next: asking for what a body's sync reads a few bodies ahead lets those reads
  // overlap instead of waiting one after the other.
  static constexpr std::size_t kFetchAhead = 4;
  // Always inlined: a call of a function that only fetches counts as one without effect.
  [[gnu::always_inline]] static void FetchAhead(const SyncEntry& e) {
    if (!e.awake) return;
    if (e.transform) PrefetchBytes(e.transform, 3 * kCacheLine);
    // The placement a move writes, then the shape's core and the fields after it.
    PrefetchBytes<1>(&e.body->object, 2 * kCacheLine);
    PrefetchBytes<1>(&e.body->core, 3 * kCacheLine);
    if (e.proxy) PrefetchBytes<1>(e.proxy, 2 * kCacheLine);
  }

  void Detect() {
    next.clear();
    passiveLayers.fill(-1);
    for (const SyncEntry& e : sync) {
      if (!e.awake || !e.trigger || Passive(e.layer)) continue;
      PhysicsBody& t = *e.body;
      if (!t.inWorld) continue;
      const btBroadphaseProxy* proxy = t.object.getBroadphaseHandle();
      candidates.clear();
      if (t.isStatic && MoversServe(t)) {
        MoverQuery query(candidates);
        movers.collideTV(movers.m_root, btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), query);
      } else {
        BoxQuery query(candidates);
        broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, query);
      }
      for (PhysicsBody* other : candidates) {
        if (other == &t || !other->inWorld) continue;
        if (other->trigger && !Asks(t, *other)) continue;
        if (CannotMatter(t, *other)) continue;
        PhysicsBody* a = t.id < other->id ? &t : other;
        PhysicsBody* b = a == &t ? other : &t;
        const Overlap pair{a->id, b->id, a->collider, b->collider};
        // Two triggers are tested lower id first, whichever asked.
        const bool touching = t.Settled(detection) && other->Settled(detection) ? TouchedLastStep(pair)
                              : other->trigger                ? Touch(*a, *b)
                                                              : Touch(t, *other);
        if (!touching) continue;
        next.push_back(pair);
      }
    }
    std::sort(next.begin(), next.end());
    ++detection;
  }

  // Bodies in the world on each layer, triggers apart, kept as they join, leave or change; those
  // on layers out of the table's range share one count.
  struct LayerCount {
    int triggers = 0;
    int plain = 0;
  };
  std::array<LayerCount, LayerMask::kLayerCount> layerCounts{};
  LayerCount outOfRange;

  static bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }
  LayerCount& CountOf(int layer) { return InRange(layer) ? layerCounts[static_cast<std::size_t>(layer)] : outOfRange; }
  const LayerCount& CountOf(int layer) const {
    return InRange(layer) ? layerCounts[static_cast<std::size_t>(layer)] : outOfRange;
  }

  void Count(const PhysicsBody& b, int change) {
    LayerCount& count = CountOf(b.layer);
    (b.trigger ? count.triggers : count.plain) += change;
  }

  // Of two touching triggers exactly one asks: the one whose layer holds fewer triggers, or on
  // equal counts the lower id.
  bool Asks(const PhysicsBody& t, const PhysicsBody& other) const {
    const int mine = CountOf(t.layer).triggers, theirs = CountOf(other.layer).triggers;
    return mine != theirs ? mine < theirs : t.id < other.id;
  }

  // A trigger that can meet only triggers of layers with fewer triggers than its own need not
  // ask the broadphase at all: every pair it could be in is found by the other side (a horde's
  // wounds, met only by the few bullets in flight). Decided once a layer a step (a horde's
  // wounds share one): 0 no, 1 yes, -1 not decided yet.
  std::array<std::int8_t, LayerMask::kLayerCount> passiveLayers{};

  bool Passive(int layer) {
    if (!InRange(layer) || outOfRange.triggers + outOfRange.plain > 0) return false;
    std::int8_t& known = passiveLayers[static_cast<std::size_t>(layer)];
    if (known < 0) known = PassiveLayer(layer) ? 1 : 0;
    return known == 1;
  }

  bool PassiveLayer(int layer) const {
    const int mine = CountOf(layer).triggers;
    const std::uint32_t meets = Meets(layer);
    for (int other = 0; other < LayerMask::kLayerCount; ++other) {
      if (!((meets >> other) & 1u)) continue;
      const LayerCount& count = layerCounts[static_cast<std::size_t>(other)];
      if (count.plain > 0 || count.triggers >= mine) return false;
    }
    return true;
  }

  bool Ignores(int a, int b) const {
    return a >= 0 && a < LayerMask::kLayerCount && LayerMask{ignoredLayers[static_cast<std::size_t>(a)]}.Contains(b);
  }

  bool CannotMatter(const PhysicsBody& a, const PhysicsBody& b) const {
    return (a.isStatic && b.isStatic) || Ignores(a.layer, b.layer);
  }

  // Two settled bodies met in the last detection too, with the same boxes: its answer holds.
  bool TouchedLastStep(const Overlap& pair) const { return std::binary_search(current.begin(), current.end(), pair); }

  static void Deliver(TriggerEvent event, Collider& self, Collider& other) {
    const auto& components = self.GetSceneObject().Components();
    const std::size_t count = components.size();  // components added by a callback hear the next step
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
      Component& c = *components[i];
      if (!c.IsActiveAndEnabled()) continue;
      switch (event) {
        case TriggerEvent::Enter: c.OnTriggerEnter(other); break;
        case TriggerEvent::Stay: c.OnTriggerStay(other); break;
        case TriggerEvent::Exit: c.OnTriggerExit(other); break;
      }
    }
  }

  bool Gone(const Collider* c) const {
    return std::find(goneDuringDispatch.begin(), goneDuringDispatch.end(), c) != goneDuringDispatch.end();
  }

  void DeliverPair(TriggerEvent event, const Overlap& o) {
    if (Gone(o.a) || Gone(o.b)) return;
    Deliver(event, *o.a, *o.b);
    if (Gone(o.a) || Gone(o.b)) return;
    Deliver(event, *o.b, *o.a);
  }

  void Dispatch() {
    previous.swap(current);
    current.assign(next.begin(), next.end());  // stored before any callback runs
    dispatching = true;
    ended.clear();
    std::set_difference(previous.begin(), previous.end(), current.begin(), current.end(), std::back_inserter(ended));
    for (const Overlap& o : ended) DeliverPair(TriggerEvent::Exit, o);
    for (const Overlap& o : next) {
      const bool stays = std::binary_search(previous.begin(), previous.end(), o);
      DeliverPair(stays ? TriggerEvent::Stay : TriggerEvent::Enter, o);
    }
    dispatching = false;
    goneDuringDispatch.clear();
  }

  void Erase(PhysicsBody& b) {
    const std::size_t slot = b.slot;
    if (slot + 1 != bodies.size()) {
      bodies[slot] = std::move(bodies.back());
      bodies[slot]->slot = slot;
      sync[slot] = sync.back();
    }
    bodies.pop_back();
    sync.pop_back();
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
  _hook = _engine.AddHook(Stage::Physics, [this](float) { Step(); });
}

PhysicsWorld::~PhysicsWorld() { _engine.RemoveHook(_hook); }

void PhysicsWorld::Step() {
  if (_impl->dispatching) {
    Log::Warning("A physics step was asked for from inside a trigger callback; it is skipped");
    return;
  }
  _impl->SyncAll();
  _impl->Detect();
  _impl->Dispatch();
}

void PhysicsWorld::SyncTransforms() { _impl->SyncAll(); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  const auto valid = [](int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; };
  if (!valid(layerA) || !valid(layerB)) {
    Log::Warning("IgnoreLayerCollision: layers {} and {} are not both within 0 to {}; the table is left as it was",
                 layerA, layerB, LayerMask::kLayerCount - 1);
    return;
  }
  auto set = [&](int row, int column) {
    std::uint32_t& bits = _impl->ignoredLayers[static_cast<std::size_t>(row)];
    const std::uint32_t bit = LayerMask::Of(column).bits;
    bits = ignore ? bits | bit : bits & ~bit;
  };
  set(layerA, layerB);
  set(layerB, layerA);
  for (auto& body : _impl->bodies) body->changedBefore = _impl->detection;  // every still pair is asked again
}

bool PhysicsWorld::IgnoresLayerCollision(int layerA, int layerB) const { return _impl->Ignores(layerA, layerB); }

std::size_t PhysicsWorld::ColliderCount() const { return _impl->bodies.size(); }
std::size_t PhysicsWorld::OverlapCount() const { return _impl->current.size(); }

void PhysicsWorld::Add(Collider& collider) {
  auto body = std::make_unique<PhysicsBody>();
  body->collider = &collider;
  body->id = collider.CreationId();
  body->slot = _impl->bodies.size();
  body->object.setUserPointer(body.get());
  body->object.setActivationState(DISABLE_DEACTIVATION);
  collider._body = body.get();
  SyncEntry entry;
  entry.body = body.get();
  _impl->bodies.push_back(std::move(body));
  _impl->sync.push_back(entry);
}

void PhysicsWorld::Woke(Collider& collider) {
  if (!collider._body) return;
  SyncEntry& entry = _impl->sync[collider._body->slot];
  entry.awake = true;
  entry.restate = true;
}

void PhysicsWorld::Restate(Collider& collider) {
  if (collider._body) _impl->sync[collider._body->slot].restate = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  PhysicsBody* body = collider._body;
  if (!body) return;
  auto& current = _impl->current;
  std::vector<Overlap> ended;
  std::erase_if(current, [&](const Overlap& o) {
    const bool mine = o.a == &collider || o.b == &collider;
    if (mine) ended.push_back(o);
    return mine;
  });
  if (_impl->dispatching) _impl->goneDuringDispatch.push_back(&collider);
  if (body->inWorld) _impl->RemoveFromWorld(_impl->sync[body->slot]);
  collider._body = nullptr;
  _impl->Erase(*body);
  for (const Overlap& o : ended) {
    if (!o.a->GetSceneObject().IsDestroyed()) Impl::Deliver(TriggerEvent::Exit, *o.a, *o.b);
    if (!o.b->GetSceneObject().IsDestroyed()) Impl::Deliver(TriggerEvent::Exit, *o.b, *o.a);
  }
}

namespace {

// The ray clipped to the part of space that holds colliders, so that an endless ray keeps
// float precision. False: there is nothing to hit or the ray is unusable.
bool RaySegment(const Ray& ray, float maxDistance, const btDbvtBroadphase& broadphase, std::size_t inWorld,
                glm::vec3& direction, float& length) {
  if (!Finite(ray.origin) || !Finite(ray.direction) || glm::length(ray.direction) < 1e-12f ||
      std::isnan(maxDistance) || maxDistance < 0) {
    Log::Warning(
        "Raycast: origin ({}, {}, {}), direction ({}, {}, {}) and distance {} do not make a ray; "
        "nothing is hit",
        ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y, ray.direction.z, maxDistance);
    return false;
  }
  if (inWorld == 0) return false;
  direction = glm::normalize(ray.direction);
  btVector3 lo, hi;
  broadphase.getBroadphaseAabb(lo, hi);
  float reach = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(), (corner & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(p - ray.origin));
  }
  length = std::min(maxDistance, reach + 1.0f);
  return length > 0;
}

RaycastHit MakeHit(const btCollisionObject* object, const btVector3& point, const btVector3& normal, float distance) {
  return {BodyOf(object)->collider, Glm(point), glm::normalize(Glm(normal)), distance};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask,
                                                QueryOptions options) {
  if (options.syncFirst) _impl->SyncAll();
  glm::vec3 direction;
  float length = 0;
  if (!RaySegment(ray, maxDistance, _impl->broadphase, _impl->inWorldCount, direction, length)) return std::nullopt;
  const btVector3 from = Bt(ray.origin);
  const btVector3 to = Bt(ray.origin + direction * length);
  ClosestRay callback(from, to, QueryFilter{mask, options.hitTriggers});
  _impl->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return MakeHit(callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
                 callback.m_closestHitFraction * length);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  _impl->SyncAll();
  std::vector<RaycastHit> hits;
  glm::vec3 direction;
  float length = 0;
  if (!RaySegment(ray, maxDistance, _impl->broadphase, _impl->inWorldCount, direction, length)) return hits;
  const btVector3 from = Bt(ray.origin);
  const btVector3 to = Bt(ray.origin + direction * length);
  AllRays callback(from, to, QueryFilter{mask, true});
  _impl->world.rayTest(from, to, callback);
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i)
    hits.push_back(MakeHit(callback.m_collisionObjects[i], callback.m_hitPointWorld[i], callback.m_hitNormalWorld[i],
                           callback.m_hitFractions[i] * length));
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->CreationId() < b.collider->CreationId();
  });
  return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 centre, float radius, LayerMask mask) {
  _impl->SyncAll();
  std::vector<Collider*> result;
  if (!Finite(centre) || !std::isfinite(radius) || radius < 0) {
    Log::Warning("OverlapSphere: centre ({}, {}, {}) and radius {} do not make a ball; nothing is found", centre.x,
                 centre.y, centre.z, radius);
    return result;
  }
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = std::max(radius, Collider::kMinLength);
  const ShapeCore ball = ShapeCore::Of(shape, centre, glm::quat(1, 0, 0, 0));
  std::vector<PhysicsBody*> found;
  BoxQuery query(found);
  const btVector3 reach(radius, radius, radius);
  _impl->broadphase.aabbTest(Bt(centre) - reach, Bt(centre) + reach, query);
  const QueryFilter filter{mask, true};
  std::erase_if(found, [&](PhysicsBody* b) {
    return !b->inWorld || !filter.Accepts(b->object.getBroadphaseHandle()) ||
           !ShapeCore::Touch(ball, b->core, kTouchSlop).value_or(false);
  });
  std::sort(found.begin(), found.end(), [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
  for (PhysicsBody* body : found) result.push_back(body->collider);
  return result;
}

}  // namespace engine
