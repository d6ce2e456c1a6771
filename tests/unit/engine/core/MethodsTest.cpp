// Scripted methods named once (GM_METHODS) and the one place their arguments are checked.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Methods.h"
#include "tests/support/SceneWorld.h"

namespace {

using V = engine::Value;

// Each method stores what it was given, so a test sees the argument after checking and conversion.
// The starting -1 of damage and angle differs from the results the tests expect, which shows that
// a call went through.
class Turret : public engine::Component {
 public:
  int shots = 0;
  int damage = -1;
  float angle = -1;
  bool loud = false;
  std::string callsign;
  std::size_t extra = 0;

  void Fire() { ++shots; }
  void Hit(int amount) { damage = amount; }
  void Aim(float degrees) { angle = degrees; }
  void SetLoud(bool on) { loud = on; }
  void Name(std::string_view text) { callsign = std::string(text); }

  // The entries are tried in order and the first match runs. When none matches, the base class
  // gets its chance, and its answer decides whether the method counts as handled.
  bool Invoke(std::string_view method, const std::vector<V>& args) override {
    return engine::Methods(*this, method, args)
               GM_METHODS(Fire, SetLoud, Name)
               .On(GM_METHOD(Hit), {.fallback = 1})
               .On(GM_METHOD(Aim), {.fallback = NAN, .min = 0, .max = 90})
               .On("Fire", [this] { shots += 100; })  // never reached: the first entry of a name runs
               .On("Count", [this](const std::vector<V>& all) { extra = all.size(); })
           || Component::Invoke(method, args);
  }
};

// The arguments sent to Hit and the damage expected to arrive.
struct NumberCase {
  std::vector<V> args;
  int damage;
};

TEST(Methods, NumberArgumentsAreFiniteAndInRangeOrTheFallback) {
  testsupport::SceneWorld w;
  auto* turret = w.Make("Turret")->AddComponent<Turret>();
  const double inf = std::numeric_limits<double>::infinity();
  // Fractions are cut off, so 7.9 gives 7. A missing, non-finite or non-number argument gives
  // Hit's fallback of 1, even the text "7". Finite but huge values are clamped to a million either
  // way, since 1e12 does not fit a 32-bit int. Surplus arguments are ignored.
  const std::vector<NumberCase> cases{
      {{V{7.0}}, 7},          {{V{7.9}}, 7},           {{}, 1},          {{V{std::nan("")}}, 1}, {{V{inf}}, 1},
      {{V{-inf}}, 1},         {{V{std::string("7")}}, 1}, {{V{true}}, 1}, {{V{1e12}}, 1000000},   {{V{-1e12}}, -1000000},
      {{V{2.0}, V{9.0}}, 2}};
  for (const NumberCase& c : cases) {
    ASSERT_TRUE(turret->Invoke("Hit", c.args));
    EXPECT_EQ(turret->damage, c.damage) << testing::PrintToString(c.args);
  }
}

TEST(Methods, AnEntrysRuleClampsAndItsFallbackIsPassedAsItIs) {
  testsupport::SceneWorld w;
  auto* turret = w.Make("Turret")->AddComponent<Turret>();
  ASSERT_TRUE(turret->Invoke("Aim", {V{120.0}}));
  EXPECT_EQ(turret->angle, 90);
  ASSERT_TRUE(turret->Invoke("Aim", {V{-5.0}}));
  EXPECT_EQ(turret->angle, 0);
  // The fallback skips the 0 to 90 clamp; NaN therefore reaches the method and can mean that no
  // number was given.
  ASSERT_TRUE(turret->Invoke("Aim", {}));
  EXPECT_TRUE(std::isnan(turret->angle)) << "the method sees that no number came";
}

TEST(Methods, FlagsTextsAndAllArguments) {
  testsupport::SceneWorld w;
  auto* turret = w.Make("Turret")->AddComponent<Turret>();
  for (const auto& [args, loud] : std::vector<std::pair<std::vector<V>, bool>>{
           {{V{true}}, true}, {{V{false}}, false}, {{V{1.0}}, false}, {{V{std::string("true")}}, false}, {{}, false}}) {
    // Set to the opposite first, so a call that did nothing would fail the check. A flag must be a
    // real bool: 1.0 and "true" both count as false.
    turret->loud = !loud;
    ASSERT_TRUE(turret->Invoke("SetLoud", args));
    EXPECT_EQ(turret->loud, loud) << testing::PrintToString(args);
  }
  ASSERT_TRUE(turret->Invoke("Name", {V{std::string("Bravo")}}));
  EXPECT_EQ(turret->callsign, "Bravo");
  // A number is not turned into text; the method gets an empty string, which replaces "Bravo".
  ASSERT_TRUE(turret->Invoke("Name", {V{3.0}}));
  EXPECT_EQ(turret->callsign, "");
  // The whole argument list is passed on, with the empty value counted too.
  ASSERT_TRUE(turret->Invoke("Count", {V{1.0}, V{}, V{false}}));
  EXPECT_EQ(turret->extra, 3u);
}

TEST(Methods, TheFirstEntryOfANameRunsAndAnUnknownNameIsNotHandled) {
  testsupport::SceneWorld w;
  auto* turret = w.Make("Turret")->AddComponent<Turret>();
  ASSERT_TRUE(turret->Invoke("Fire", {V{3.0}}));
  // One shot, not 100 or 101: the later "Fire" entry stays unused, and the surplus argument does
  // no harm.
  EXPECT_EQ(turret->shots, 1);
  // Names are matched by exact case.
  EXPECT_FALSE(turret->Invoke("fire", {}));
  EXPECT_FALSE(turret->Invoke("Reload", {}));
  EXPECT_EQ(turret->shots, 1);
}

}  // namespace
