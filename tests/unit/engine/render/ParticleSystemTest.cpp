/*
 * Runs particle systems in a small world at 60 frames a second and checks how many particles live,
 * where they are and which random numbers they used up. Most tests start from a quiet system,
 * switch on the one feature in question, step the frames and read the particles back. The counts
 * follow from rate, lifetime and elapsed time, so a change to the fixture's frame length or
 * defaults shifts them. The world's constructor seeds the shared random sequence, and a test that
 * wants another seed sets it afterwards. Time scale and reduced motion are set outside the world
 * and are put back by the tests that change them.
 */
#include <cmath>
#include <tuple>
#include <vector>

#include "ParticleFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/platform/Accessibility.h"
#include "engine/render/ParticleSimulator.h"

using namespace particletest;
using engine::ParticleBurst;
using engine::ParticleSystem;
using engine::SceneObject;

namespace {

// Writes down every object a particle of its system hit.
class HitLog : public engine::Component {
 public:
  // The hits are kept as names, so the log stays readable after a hit object is gone.
  void OnParticleCollision(SceneObject& hitObject) override { hits.push_back(hitObject.Name()); }
  std::vector<std::string> hits;
};

}  // namespace

TEST(Particles, BurstsEmitTheirCountAtTheirTimeInEveryCycle) {
  struct Case {
    const char* name;
    bool looping;
    float seconds;
    std::size_t expected;
  };
  // Bursts of 5 at 0 s and 3 at 0.5 s in a 1 s cycle.
  const Case cases[] = {
      {"first frame", false, 1.0f / 60, 5},  {"before the second", false, 0.45f, 5},
      {"after the second", false, 0.55f, 8}, {"one-shot long after", false, 3.0f, 8},
      {"looping, third cycle", true, 2.1f, 21},
  };
  // Looping for 2.1 s covers two full cycles of 5 + 3 and the first burst of the third: 8 + 8 + 5
  // = 21. The one-shot stays at 8 however long it runs, because the particles live for 100 s.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleWorld w;
    ParticleSystem* s = w.QuietSystem("burst");
    s->duration = 1;
    s->looping = c.looping;
    s->bursts = {ParticleBurst{0, 5}, ParticleBurst{0.5f, 3}};
    w.Seconds(c.seconds);
    EXPECT_EQ(s->ParticleCount(), c.expected);
  }
}

TEST(Particles, EmissionRateAndTheParticleCap) {
  ParticleWorld w;
  ParticleSystem* s = w.QuietSystem("steady");
  s->emissionRate = 30;
  w.Seconds(1);
  EXPECT_NEAR(static_cast<double>(s->ParticleCount()), 30.0, 1.0);
  // About 30 are alive by now, so the cap is met a third of the way through the next second, and
  // the rest of that second must add nothing.
  s->maxParticles = 40;
  w.Seconds(1);
  EXPECT_EQ(s->ParticleCount(), 40u);
  s->Emit(5);
  EXPECT_EQ(s->ParticleCount(), 40u) << "Emit respects the cap too";
}

TEST(Particles, RatesBeyondCountingFillTheCapAndANanRateEmitsNothing) {
  struct Case {
    const char* name;
    float rate;
    std::size_t expected;
  };
  // At 60 frames a second the huge rate asks for more than ten billion particles in a frame, too
  // many for a 32-bit count, and infinity and NaN have no integer value at all. The cap has to
  // decide the first two cases, and NaN has to count as no emission.
  const Case cases[] = {{"huge", 1e12f, 40}, {"infinite", INFINITY, 40}, {"not a number", NAN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleWorld w;
    ParticleSystem* s = w.QuietSystem("flood");
    s->maxParticles = 40;
    s->emissionRate = c.rate;
    w.Frames(2);
    EXPECT_EQ(s->ParticleCount(), c.expected);
  }
}

TEST(Particles, StopEndsEmissionWhileLiveParticlesFinish) {
  ParticleWorld w;
  ParticleSystem* s = w.QuietSystem("fire");
  s->emissionRate = 100;
  s->startLifetime = engine::ParticleRange::Constant(0.5f);
  // A quarter of a second at 100 a second makes about 25 particles, and none has reached its 0.5 s
  // yet.
  w.Seconds(0.25f);
  s->Stop();
  const std::size_t live = s->ParticleCount();
  EXPECT_GT(live, 10u);
  // After Stop the system neither plays nor emits, but it counts as alive while it still has
  // particles.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(s->IsEmitting());
  EXPECT_TRUE(s->IsAlive());
  w.Seconds(0.1f);
  EXPECT_GT(s->ParticleCount(), 0u);
  EXPECT_LE(s->ParticleCount(), live) << "nothing new after Stop";
  // This is 0.6 s after Stop, so even the youngest particle is past its lifetime of 0.5 s.
  w.Seconds(0.5f);
  EXPECT_EQ(s->ParticleCount(), 0u);
  EXPECT_FALSE(s->IsAlive());

  s->Play();
  w.Seconds(0.25f);
  EXPECT_GT(s->ParticleCount(), 10u);
  s->Stop(true);
  EXPECT_EQ(s->ParticleCount(), 0u) << "Stop with clear drops the live ones at once";
}

TEST(Particles, OneShotStopsPlayingWhenItsLastParticleDies) {
  ParticleWorld w;
  ParticleSystem* s = w.QuietSystem("blast");
  s->looping = false;
  s->duration = 0.2f;
  s->startLifetime = engine::ParticleRange::Constant(0.5f);
  s->bursts = {ParticleBurst{0, 4}};
  // At 0.3 s the 0.2 s cycle is over but the burst still has 0.2 s to live, so the system plays
  // without emitting. At 0.6 s the particles are gone and playing ends.
  w.Seconds(0.3f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(s->IsEmitting());
  w.Seconds(0.3f);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();  // a reused effect: playing again fires the burst again
  w.Frames(1);
  EXPECT_EQ(s->ParticleCount(), 4u);
}

TEST(Particles, PlayOnEnableStartsTheSystemWhenItsObjectIsActivated) {
  ParticleWorld w;
  ParticleSystem* automatic = w.QuietSystem("automatic");
  ParticleSystem* manual = w.QuietSystem("manual");
  manual->playOnEnable = false;
  for (ParticleSystem* s : {automatic, manual}) {
    // Stopping first makes sure that a system found playing below was started by the activation
    // and not by its creation.
    s->Stop();
    s->GetSceneObject().SetActive(false);
    s->GetSceneObject().SetActive(true);
  }
  EXPECT_TRUE(automatic->IsPlaying());
  EXPECT_FALSE(manual->IsPlaying());
}

TEST(Particles, SizeAndColourRunLinearlyOverLife) {
  ParticleWorld w;
  ParticleSystem* s = w.QuietSystem("spark");
  s->startLifetime = engine::ParticleRange::Constant(1);
  s->startSize = engine::ParticleRange::Constant(2);
  s->startColor = engine::ParticleColorRange::Constant({1, 0.5f, 0, 1});
  // These are factors on the start values, running from birth to death. At half of life the size
  // is 2 * 0.5 = 1 and the alpha 1 * 0.5 = 0.5, while green keeps its starting 0.5 because its
  // factor is 1 at both ends.
  s->sizeOverLife = {1, 0};
  s->colorOverLife = {glm::vec4(1), glm::vec4(1, 1, 1, 0)};
  s->Emit(1);
  w.Seconds(0.5f);
  const auto live = s->LiveParticles();
  ASSERT_EQ(live.size(), 1u);
  EXPECT_NEAR(live[0].age / live[0].lifetime, 0.5f, 0.01f);
  EXPECT_NEAR(live[0].size, 1.0f, 0.02f);
  EXPECT_NEAR(live[0].color.a, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(live[0].color.g, 0.5f);
}

TEST(Particles, LocalSpaceParticlesFollowTheObjectWorldSpaceOnesStayBehind) {
  ParticleWorld w;
  ParticleSystem* local = w.QuietSystem("local", {0, 0, 0});
  ParticleSystem* world = w.QuietSystem("world", {0, 0, 0});
  world->simulationSpace = engine::ParticleSpace::World;
  for (ParticleSystem* s : {local, world}) {
    s->gravity = {0, -10, 0};
    // The particle is born at the origin and the object moves away afterwards, so x tells whether
    // it was carried along (5) or left behind (0).
    s->Emit(1);
    s->GetTransform().SetPosition({5, 0, 0});
  }
  w.Seconds(1);
  const glm::vec3 l = local->LiveParticles().at(0).position;
  const glm::vec3 g = world->LiveParticles().at(0).position;
  EXPECT_NEAR(l.x, 5, 1e-4f);
  EXPECT_NEAR(g.x, 0, 1e-4f);
  // Falling for 1 s at 10 covers 10 / 2 = 5 units. Moving in 60 steps can shift that by about 10 /
  // 120 = 0.08, which the tolerance takes in.
  EXPECT_NEAR(l.y, -5, 0.2f) << "gravity pulls in world space either way";
  EXPECT_NEAR(g.y, l.y, 1e-4f);
}

TEST(Particles, ConeThrowsAlongTheObjectsForwardAxisWithinItsAngle) {
  ParticleWorld w;
  ParticleSystem* s = w.QuietSystem("jet");
  s->GetTransform().SetEulerAngles({90, 0, 0});  // forward points down
  s->coneAngle = 10;
  s->startSpeed = engine::ParticleRange::Constant(1);
  s->Emit(50);
  w.Seconds(1);
  for (const auto& p : s->LiveParticles()) {
    // The object stands at the origin, so a particle's position also gives the direction in which
    // it was thrown.
    const glm::vec3 d = glm::normalize(p.position);
    ASSERT_LT(glm::degrees(std::acos(glm::dot(d, glm::vec3(0, -1, 0)))), 10.01f);
  }
}

TEST(Particles, SameSeedGivesTheSameParticles) {
  auto run = [](std::uint32_t seed) {
    ParticleWorld w;
    // Seeded after the world is made, because the world's constructor seeds with 1 and would undo
    // it.
    engine::Random::Seed(seed);
    ParticleSystem* s = w.QuietSystem("smoke");
    s->shape = engine::ParticleShape::Sphere;
    s->shapeRadius = 1;
    s->startSpeed = {1, 3};
    s->startSize = {0.5f, 1};
    s->startColor = {glm::vec4(1, 0, 0, 1), glm::vec4(0, 0, 1, 1)};
    s->emissionRate = 20;
    w.Seconds(1);
    std::vector<float> values;
    for (const auto& p : s->LiveParticles()) values.insert(values.end(), {p.position.x, p.position.y, p.size, p.color.r});
    return values;
  };
  const auto first = run(5);
  // Each particle adds four values, so about 20 particles give 80. The bound guards against
  // comparing two empty runs.
  EXPECT_GT(first.size(), 40u);
  EXPECT_EQ(first, run(5));
  EXPECT_NE(first, run(6));
}

// Resting systems are not walked; the ones that play again must still draw from the random
// sequence in the order they were made, whichever was started first, and a disabled one keeps
// its particles until it is enabled again.
TEST(Particles, SystemsThatPlayAgainDrawInTheOrderTheyWereMade) {
  auto run = [](const std::vector<int>& playOrder) {
    ParticleWorld w;
    std::vector<ParticleSystem*> systems;
    for (const char* name : {"a", "b", "c"}) {
      ParticleSystem* s = w.QuietSystem(name);
      s->startSpeed = {1, 3};
      s->emissionRate = 20;
      s->playOnEnable = false;  // enabled again, b goes on instead of starting over
      s->Stop(true);
      systems.push_back(s);
    }
    // Two frames with all three stopped let them come to rest, so that Play has to bring them
    // back.
    w.Frames(2);
    for (int i : playOrder) systems[i]->Play();
    w.Seconds(0.5f);
    systems[1]->SetEnabled(false);
    w.Seconds(0.5f);
    // Half a second at 20 a second made 10, and the half second while disabled added none.
    EXPECT_EQ(systems[1]->ParticleCount(), 10u) << "a disabled system stands still";
    systems[1]->SetEnabled(true);
    w.Seconds(0.5f);
    // The third half second brings b to about 20.
    EXPECT_GT(systems[1]->ParticleCount(), 15u) << "and goes on once enabled";
    std::vector<float> values;
    for (ParticleSystem* s : systems)
      for (const auto& p : s->LiveParticles()) values.insert(values.end(), {p.position.x, p.position.z});
    return values;
  };
  const auto inOrder = run({0, 1, 2});
  // With two values a particle, a and c give about 30 particles each and b about 20, some 160
  // values in all.
  EXPECT_GT(inOrder.size(), 100u);
  EXPECT_EQ(run({2, 0, 1}), inOrder);
  EXPECT_EQ(run({1, 2, 0}), inOrder);
}

TEST(Particles, ACosmeticSystemDrawsNothingFromTheGameSequence) {
  for (const bool cosmetic : {false, true}) {
    ParticleWorld w;
    engine::Random::Seed(3);
    ParticleSystem* s = w.QuietSystem("dust");
    s->cosmetic = cosmetic;
    s->startSpeed = {1, 3};
    s->emissionRate = 30;
    w.Seconds(1);
    ASSERT_GT(s->ParticleCount(), 20u);
    // The draw after the run is compared with the first draw from the same seed. They agree only
    // if the system took nothing from the sequence, which is expected of the cosmetic one alone.
    const std::uint32_t next = engine::Random::Next();
    engine::Random::Seed(3);
    EXPECT_EQ(next == engine::Random::Next(), cosmetic) << (cosmetic ? "cosmetic" : "ordinary");
  }
}

TEST(Particles, TimeScaleZeroFreezesThem) {
  ParticleWorld w;
  ParticleSystem* s = w.QuietSystem("frozen");
  s->startSpeed = engine::ParticleRange::Constant(2);
  s->emissionRate = 10;
  w.Seconds(0.5f);
  // Taken at half a second, when about 5 particles are moving, so a frozen second can be told from
  // a system that has nothing to move.
  const auto before = s->LiveParticles();
  engine::Time::SetTimeScale(0);
  w.Seconds(1);
  // The scale is set on engine::Time and not on this world, so it is put back for the tests that
  // follow.
  engine::Time::SetTimeScale(1);
  const auto after = s->LiveParticles();
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].position, after[i].position);
    EXPECT_EQ(before[i].age, after[i].age);
  }
}

// A rain of particles falling from y = 10 through a roof on a layer it ignores onto an enemy.
struct RainScene : ParticleWorld {
  ParticleSystem* rain;
  HitLog* log;
  RainScene() {
    for (auto [name, y, layer] : {std::tuple{"roof", 5.0f, engine::Layers::Default},
                                  std::tuple{"enemy", 0.0f, engine::Layers::Enemy}}) {
      SceneObject* o = Make(name, {0, y, 0});
      o->SetLayer(layer);
      // One unit high and centred on the object, so the enemy's top is at y = 0.5 and the roof
      // spans 4.5 to 5.5, right in the particles' way.
      o->AddComponent<engine::BoxCollider>()->SetSize({4, 1, 4});
    }
    rain = QuietSystem("rain", {0, 10, 0});
    // Turned so that forward points down. With a cone angle of 0 the particles fall straight along
    // one line.
    rain->GetTransform().SetEulerAngles({90, 0, 0});
    rain->coneAngle = 0;
    rain->startSpeed = engine::ParticleRange::Constant(20);
    rain->collisions = true;
    // Only the enemy's layer is in the mask, so a hit on the roof would show up in the log as a
    // wrong name.
    rain->collidesWith = engine::Layers::Mask({"Enemy"});
    log = rain->GetSceneObject().AddComponent<HitLog>();
  }
};

TEST(Particles, CollisionsReportTheHitObjectAndKillTheParticle) {
  RainScene w;
  auto* muted = w.rain->GetSceneObject().AddComponent<HitLog>();
  muted->SetEnabled(false);
  w.rain->Emit(3);
  // The 9.5 units down to the enemy take 9.5 / 20 = 0.475 s, so a second is ample for all three
  // hits.
  w.Seconds(1);
  EXPECT_EQ(w.log->hits, (std::vector<std::string>{"enemy", "enemy", "enemy"}));
  EXPECT_TRUE(muted->hits.empty()) << "a disabled component is not told";
  EXPECT_EQ(w.rain->ParticleCount(), 0u);
}

TEST(Particles, BouncingParticlesReportTheHitAndFlyBackUp) {
  RainScene w;
  w.rain->collisionResponse = engine::ParticleCollisionResponse::Bounce;
  w.rain->bounciness = 0.5f;
  w.rain->Emit(1);
  // 0.475 s is 28.5 frames, so the hit falls in the 29th frame and the 30th is the single frame of
  // flight back up.
  w.Seconds(0.5f);  // the enemy's top is 9.5 below: the hit comes at about 0.48 s
  ASSERT_EQ(w.log->hits.size(), 1u);
  ASSERT_EQ(w.rain->ParticleCount(), 1u);
  // Put back on the surface at the hit (y = 0.5), then one frame up at 10 units a second.
  EXPECT_NEAR(w.rain->LiveParticles()[0].position.y, 0.5f + 10 * kFrame, 0.01f);
  // Particles() gives the velocity in the system's own space, while LiveParticles() above gives
  // the position in the world.
  EXPECT_NEAR(w.rain->Particles()[0].velocity.z, -10, 0.01f) << "half its speed, back up (local forward is down)";
}

TEST(Particles, CallbackMayStopAndDestroyTheSystem) {
  RainScene w;
  // The three particles start together at the same speed and reach the enemy in the same frame.
  // The first callback therefore clears the particles and destroys the object while the simulator
  // still has hits of this system to deal with.
  struct Stopper : engine::Component {
    void OnParticleCollision(SceneObject&) override {
      GetSceneObject().GetComponent<ParticleSystem>()->Stop(true);
      engine::Destroy(&GetSceneObject());
    }
  };
  w.rain->GetSceneObject().AddComponent<Stopper>();
  w.rain->Emit(3);
  w.Seconds(1);
  EXPECT_EQ(w.Scene().Find("rain"), nullptr);
  // The simulator must have let go of the system as well, not just the scene of its object.
  EXPECT_EQ(w.engine.Service<engine::ParticleSimulator>().SystemCount(), 0u);
}

// Reduced motion halves what a look-only burst shows, yet every particle draws its random
// numbers: the run after it is the same with the setting on or off. Colliding particles all stay.
TEST(Particles, ReducedMotionThinsLookOnlyBurstsAndKeepsTheRandomSequence) {
  struct Case {
    const char* name;
    bool reduced;
    bool collides;
    std::size_t shown;
  };
  const Case cases[] = {
      {"as made", false, false, 10}, {"reduced", true, false, 5}, {"reduced, colliding", true, true, 10}};
  int drawAfterAsMade = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleWorld w;
    // Set before Emit, since the thinning shows in the count straight after it, with no frame in
    // between.
    engine::Accessibility::SetReducedMotion(c.reduced);
    ParticleSystem* s = w.QuietSystem("dust");
    s->collisions = c.collides;
    s->collidesWith = engine::Layers::Mask({"Enemy"});
    s->Emit(10);
    EXPECT_EQ(s->ParticleCount(), c.shown);
    const int draw = engine::Random::Range(0, 1'000'000);
    // The first case supplies the reference. -1 can mark it as not yet drawn because the range
    // starts at 0. Each case starts from the seed set by its own world, which makes the draws
    // comparable.
    if (drawAfterAsMade < 0) drawAfterAsMade = draw;
    EXPECT_EQ(draw, drawAfterAsMade) << "the same draw follows in every case";
    // The setting outlives the world, so it is reset before the next case and the next test.
    engine::Accessibility::Reset();
  }
}
