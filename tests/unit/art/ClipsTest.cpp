/*
 * Plays the clips of built models frame by frame and checks that their events fire at the right
 * moment with the body in the right place. Build makes a model, hangs marks at its hands and feet
 * and adds a recorder. Play restarts a state and returns the watched positions per frame, while
 * the recorder notes what fired and where those points were. The tests filter that record with Of
 * and hold it against the track. Build has to come first, since the recorder looks up marks that
 * are made there.
 */
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "art/Models.h"
#include "art/clips/Clips.h"
#include "art/models/ModelKit.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

using arttest::ArtTest;
using engine::SceneObject;

namespace {

struct Fired {
  std::string method;
  std::string state;
  double stateTime;  // normalised time since the state was entered
  std::optional<float> parameter;
  std::map<std::string, glm::vec3> places;  // world positions of watched points at that moment
};

// Stands in for the game's components: takes every animation event and notes where the body was.
class EventRecorder : public engine::Component {
 public:
  std::vector<std::string> watched;
  std::vector<Fired> fired;

  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override {
    // The length test must come first: for a shorter name, size() - 5 would wrap round and substr
    // would throw. Names without the ending are left unhandled.
    if (method.size() < 5 || method.substr(method.size() - 5) != "Event") return false;
    const auto* animator = GetSceneObject().GetComponent<engine::Animator>();
    Fired f{std::string(method), std::string(animator->CurrentStateName()), animator->StateTime(), std::nullopt, {}};
    // The first argument has to hold a double; std::get throws on another type.
    if (!args.empty()) f.parameter = static_cast<float>(std::get<double>(args[0]));
    // The result of Find is used unchecked, so a watched name must exist under this object.
    for (const std::string& name : watched) f.places[name] = art::ModelKit::Find(GetSceneObject(), name)->transform.Position();
    fired.push_back(std::move(f));
    return true;
  }
};

// A point at the far end of a limb, to see where a hand or a foot is.
void MarkLimbEnd(SceneObject& root, const char* limb, const char* mark, float length) {
  // The mark is a child of the limb, so it follows the limb's swing; the limb extends along its
  // own negative y.
  art::ModelKit::Node(*art::ModelKit::Find(root, limb), mark, {0, -length, 0});
}

struct Rigged {
  SceneObject* root;
  engine::Animator* animator;
  EventRecorder* recorder;
};

// Copies the matches in the order they fired, so the result stays valid after the recorder is
// cleared.
std::vector<Fired> Of(const std::vector<Fired>& all, std::string_view method) {
  std::vector<Fired> out;
  for (const Fired& f : all)
    if (f.method == method) out.push_back(f);
  return out;
}

// Gives 0 for a state that is not there. In the attack test Play then runs no frames, and the
// count of hits fails.
float ClipLength(const engine::Animator& a, std::string_view state) {
  for (const auto& s : a.Controller()->States())
    if (s.name == state) return s.clip->Length();
  return 0;
}

}  // namespace

class ClipsTest : public ArtTest {
 protected:
  Rigged Build(const std::string& name) {
    SceneObject* root = art::Models::Build(name, Scene());
    // The giant's limbs are longer by this factor: its hand marks sit 0.62 * 3.3 = 2.046 below the
    // arm's origin.
    const float scale = name == "GIANT" ? 3.3f : 1.0f;
    MarkLimbEnd(*root, "armR", "handR", 0.62f * scale);
    MarkLimbEnd(*root, "armL", "handL", 0.62f * scale);
    MarkLimbEnd(*root, "legL", "footL", 0.6f * scale);
    MarkLimbEnd(*root, "legR", "footR", 0.6f * scale);
    auto* recorder = root->AddComponent<EventRecorder>();
    recorder->watched = {"handR", "handL", "footL", "footR", "hips"};
    auto* animator = root->GetComponent<engine::Animator>();
    // The marks and the recorder were added after the model was built, so the animator is bound
    // anew before the first frame.
    animator->Rebind();
    Frames(1);
    return {root, animator, recorder};
  }

  // Plays one state from its start for `seconds`, returning what fired and, per frame, where
  // the watched points were.
  std::vector<std::map<std::string, glm::vec3>> Play(Rigged& r, const char* state, float seconds) {
    // Drops what fired during Build's frame or an earlier play, so counts cover this play alone.
    r.recorder->fired.clear();
    r.animator->Play(state);
    std::vector<std::map<std::string, glm::vec3>> track;
    // Part frames are cut off: 1.5 s gives 90 frames, and a length of 0 gives an empty track.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      std::map<std::string, glm::vec3> at;
      for (const std::string& name : r.recorder->watched) at[name] = art::ModelKit::Find(*r.root, name)->transform.Position();
      track.push_back(at);
    }
    return track;
  }
};

TEST_F(ClipsTest, TriggersSwitchEveryEnemyToItsStates) {
  std::vector<std::string> kinds = art::Models::EnemyKinds();
  kinds.push_back("GIANT");
  for (const std::string& kind : kinds) {
    Rigged r = Build(kind);
    EXPECT_EQ(r.animator->CurrentStateName(), "run") << kind;
    for (const char* trigger : {"attack-0", "attack-1", "leap", "roar", "run", "fall"}) {
      r.animator->SetTrigger(trigger);
      Frames(2);
      EXPECT_EQ(r.animator->CurrentStateName(), trigger) << kind;
    }
    // A fall is final; only death follows it.
    r.animator->SetTrigger("run");
    Frames(2);
    EXPECT_EQ(r.animator->CurrentStateName(), "fall") << kind;
    r.animator->SetTrigger("die");
    Frames(2);
    EXPECT_EQ(r.animator->CurrentStateName(), "die") << kind;
    r.animator->SetTrigger("attack-0");
    Frames(2);
    EXPECT_EQ(r.animator->CurrentStateName(), "die") << kind << " came back from the dead";
  }
  // The log was cleared in SetUp, so this covers the triggers of all the kinds above.
  EXPECT_EQ(engine::Log::Count("no trigger"), 0u);
}

// The hit lands where the striking hand reaches furthest forward, once per swing.
TEST_F(ClipsTest, AttackEventsFireAtTheHit) {
  std::vector<std::string> kinds = art::Models::EnemyKinds();
  kinds.push_back("GIANT");
  for (const std::string& kind : kinds)
    for (const auto& [state, hand] : {std::pair{"attack-0", "handR"}, std::pair{"attack-1", "handL"}}) {
      Rigged r = Build(kind);
      const float length = ClipLength(*r.animator, state);
      // Two full swings and a little more, so the second hit is inside the run. A hit in the first
      // twentieth of the clip would be counted a third time.
      const auto track = Play(r, state, length * 2.05f);
      const auto hits = Of(r.recorder->fired, "AttackEvent");
      ASSERT_EQ(hits.size(), 2u) << kind << " " << state;
      float reach = -1e9f;
      const float rootZ = r.root->transform.Position().z;
      for (const auto& frame : track) reach = std::max(reach, frame.at(hand).z - rootZ);
      for (const Fired& hit : hits) {
        EXPECT_EQ(hit.state, state);
        EXPECT_GT(hit.places.at(hand).z - rootZ, reach * 0.9f) << kind << " " << state << " hits short of its reach";
      }
      // State time does not start again when the clip loops, so hits one swing apart differ by 1.
      EXPECT_NEAR(hits[1].stateTime - hits[0].stateTime, 1.0, 0.02) << kind << " " << state;
    }
}

TEST_F(ClipsTest, LeapEndsWithJumpEndEventAsTheJumpLands) {
  for (const std::string& kind : art::Models::EnemyKinds()) {
    Rigged r = Build(kind);
    Play(r, "leap", 1.5f);
    const auto ends = Of(r.recorder->fired, "JumpEndEvent");
    ASSERT_EQ(ends.size(), 1u) << kind;
    // The game's jump over an obstacle takes 0.8 s.
    EXPECT_NEAR(ends[0].stateTime * ClipLength(*r.animator, "leap"), 0.8, 1.0 / 60 + 1e-6) << kind;
  }
}

TEST_F(ClipsTest, DeathEventStartsTheWayToThePoolAndTheBodyEndsOnTheGround) {
  for (const std::string& kind : art::Models::EnemyKinds()) {
    Rigged r = Build(kind);
    const auto track = Play(r, "die", 1.2f);
    const auto deaths = Of(r.recorder->fired, "DeathEvent");
    ASSERT_EQ(deaths.size(), 1u) << kind;
    // The event belongs to the first frame of the clip, long before the body is down.
    EXPECT_LT(deaths[0].stateTime * ClipLength(*r.animator, "die"), 1.0 / 60 + 1e-6) << kind;
    EXPECT_LT(track.back().at("hips").y, 0.45f) << kind << " is still standing";
    EXPECT_TRUE(Of(r.recorder->fired, "GiantDeathEvent").empty());
  }
}

TEST_F(ClipsTest, GiantDiesWithItsImpactThenLeaves) {
  Rigged r = Build("GIANT");
  const auto track = Play(r, "die", 2.0f);
  const auto impact = Of(r.recorder->fired, "GiantDeathEvent");
  const auto death = Of(r.recorder->fired, "DeathEvent");
  ASSERT_EQ(impact.size(), 1u);
  ASSERT_EQ(death.size(), 1u);
  EXPECT_LT(impact[0].stateTime, death[0].stateTime);
  // At the impact the body has come down: no frame of the fall has its hips lower.
  float lowest = 1e9f;
  for (const auto& frame : track) lowest = std::min(lowest, frame.at("hips").y);
  EXPECT_LT(impact[0].places.at("hips").y, lowest + 0.2f);
  // The check against the lowest frame would also pass for a body that never fell; this one
  // demands a real drop, to under 60% of the starting height.
  EXPECT_LT(impact[0].places.at("hips").y, track.front().at("hips").y * 0.6f);
}

TEST_F(ClipsTest, RoarsEndWithRoarEndEventAndOnlyTheGiantShouts) {
  std::vector<std::string> kinds = art::Models::EnemyKinds();
  kinds.push_back("GIANT");
  for (const std::string& kind : kinds) {
    Rigged r = Build(kind);
    const float length = ClipLength(*r.animator, "roar");
    // The extra 0.3 s lets the animator leave the roar, so the state checked below is the one that
    // follows it.
    Play(r, "roar", length + 0.3f);
    const auto ends = Of(r.recorder->fired, "RoarEndEvent");
    ASSERT_EQ(ends.size(), 1u) << kind;
    // Events report the time the frame's step began at: up to one frame before their moment.
    EXPECT_NEAR(ends[0].stateTime, 1.0, 1.0 / 60 / length + 1e-6) << kind;
    EXPECT_EQ(r.animator->CurrentStateName(), "run") << kind << " should run on after its roar";
    EXPECT_EQ(Of(r.recorder->fired, "RoarEvent").size(), kind == "GIANT" ? 1u : 0u) << kind;
  }
}

// Each footfall names the stepping foot's side: that foot is the one in front and down.
TEST_F(ClipsTest, GiantFootstepsNameTheSteppingFoot) {
  Rigged r = Build("GIANT");
  const float cycle = ClipLength(*r.animator, "run");
  // Two cycles with two footfalls each make the four steps; the 0.05 s adds about three frames of
  // margin.
  Play(r, "run", cycle * 2 + 0.05f);
  const auto steps = Of(r.recorder->fired, "BossWalkEvent");
  ASSERT_EQ(steps.size(), 4u);
  for (const Fired& step : steps) {
    ASSERT_TRUE(step.parameter.has_value());
    const bool left = *step.parameter < 0;
    const glm::vec3 stepping = step.places.at(left ? "footL" : "footR");
    const glm::vec3 other = step.places.at(left ? "footR" : "footL");
    EXPECT_GT(stepping.z, other.z + 0.5f) << "the stepping foot leads";
    // The parameter is a sideways offset in the model's own space, negative for the left foot, so
    // the world position is converted before comparing.
    const float localX = r.root->transform.InverseTransformPoint(stepping).x;
    EXPECT_NEAR(*step.parameter, localX, 0.25f) << "the offset is the foot's";
  }
  // A negative product means opposite signs, so the first two steps fall on different sides.
  EXPECT_LT(*steps[0].parameter * *steps[1].parameter, 0) << "the feet take turns";
}

TEST_F(ClipsTest, GuardShootsBeforeTheRecoilMovesTheBarrel) {
  Rigged r = Build("Guard");
  r.recorder->watched.push_back("muzzle");
  // Taken before the shot, as the rest position that both the shot and the recoil are measured
  // from.
  const glm::vec3 aimed = art::ModelKit::Find(*r.root, "muzzle")->transform.Position();
  const auto track = Play(r, "shoot", 0.6f);
  const auto shots = Of(r.recorder->fired, "ShootEvent");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_LT(glm::length(shots[0].places.at("muzzle") - aimed), 0.01f);
  float kick = 0;
  for (const auto& frame : track) kick = std::max(kick, glm::length(frame.at("muzzle") - aimed));
  EXPECT_GT(kick, 0.1f) << "no recoil";
  EXPECT_EQ(r.animator->CurrentStateName(), "idle");
  // A second trigger while shooting restarts the shot: one event per trigger.
  r.recorder->fired.clear();
  r.animator->SetTrigger("shoot");
  // The first shot must fire within these four frames, since the second trigger starts the clip
  // over.
  Frames(4);
  r.animator->SetTrigger("shoot");
  Frames(30);
  EXPECT_EQ(Of(r.recorder->fired, "ShootEvent").size(), 2u);
}
