// Every ease against closed forms derived here from the In curves alone: Out(t) = 1 - In(1 - t)
// and InOut by halves, with bounce from its published breakpoints.
#include <cmath>
#include <functional>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

namespace {

constexpr double kPi = std::numbers::pi;

// The In curves work in double and call nothing from the engine, so a mistake in the engine's
// formulas cannot cancel itself out in the expected values.
double InSine(double t) { return 1 - std::cos(t * kPi / 2); }
std::function<double(double)> InPower(int n) {
  return [n](double t) { return std::pow(t, n); };
}
// The formula alone gives 2^-10, about 0.001, at t = 0. That is far outside the tolerance used
// below, so the start is pinned to 0.
double InExpo(double t) { return t == 0 ? 0 : std::pow(2.0, 10 * (t - 1)); }
double InCirc(double t) { return 1 - std::sqrt(1 - t * t); }
// Negative while t is below s / (s + 1). With s = 1.70158 and t = 0.5 it gives 0.25 * (1.35079 -
// 1.70158) = -0.0876975, the value the second test expects.
std::function<double(double)> InBack(double s) {
  return [s](double t) { return t * t * ((s + 1) * t - s); };
}
// Amplitude 1, period p.
std::function<double(double)> InElastic(double p) {
  // With p = 0.3 the formula leaves about -0.0005 at t = 0, so both ends are returned as they are.
  return [p](double t) {
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
  };
}
// Holds the quarter points and nothing between them: another sample time would fall through to
// `return t` and give a wrong expectation. Comparing doubles with == works here because quarters
// are exact in binary, and Out and InOut turn quarters into quarters again.
double OutBounceTable(double t) {
  // Exact at the quarter points: 121/256, 196/256, 249/256.
  if (t == 0.25) return 0.47265625;
  if (t == 0.5) return 0.765625;
  if (t == 0.75) return 0.97265625;
  return t;  // 0 and 1
}
double InBounce(double t) { return 1 - OutBounceTable(1 - t); }

using Curve = std::function<double(double)>;
// Mirrors the curve through the middle of the unit square. For InPower(2) at t = 0.25 this is 1 -
// 0.75^2 = 0.4375. The curve is captured by value because the returned function outlives the
// parameter.
Curve Out(Curve in) {
  return [in](double t) { return 1 - in(1 - t); };
}
// Each half plays the In curve at double speed and half height. For InPower(2), 0.25 gives 0.5^2 /
// 2 = 0.125 and 0.75 gives 0.875.
Curve InOut(Curve in) {
  return [in](double t) { return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; };
}

struct Family {
  Ease in, out, inOut;
  Curve curve;
  Curve inOutCurve;  // the in-out Back and Elastic curves are built from differently tuned In curves
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsClosedFormAtTheQuarterPoints) {
  constexpr double kS = 1.70158;
  const Family families[] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine, InSine, InSine},
      {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, InPower(2), InPower(2)},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, InPower(3), InPower(3)},
      {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, InPower(4), InPower(4)},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, InPower(5), InPower(5)},
      {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, InExpo, InExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, InCirc, InCirc},
      {Ease::InBack, Ease::OutBack, Ease::InOutBack, InBack(kS), InBack(kS * 1.525)},
      {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, InElastic(0.3), InElastic(0.45)},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, InBounce, InBounce},
  };
  // Counts evaluations so that an ease missing from the table is noticed: ten families of three
  // plus Linear make 31 per sample time, 155 in all. A new ease that raises kEaseCount fails the
  // last check until it gets a row here.
  int checked = 0;
  for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    EXPECT_NEAR(engine::Evaluate(Ease::Linear, float(t)), t, 1e-6);
    ++checked;
    for (const Family& f : families) {
      const struct {
        Ease ease;
        double expected;
      } rows[] = {{f.in, f.curve(t)}, {f.out, Out(f.curve)(t)}, {f.inOut, InOut(f.inOutCurve)(t)}};
      for (const auto& row : rows) {
        // The expected value is computed in double while Evaluate gets a float, so the tolerance
        // has to cover float rounding.
        EXPECT_NEAR(engine::Evaluate(row.ease, float(t)), row.expected, 2e-6)
            << engine::EaseName(row.ease) << " at t = " << t;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 5 * engine::kEaseCount);
}

TEST(Ease, KnownValuesAndTheExactEnds) {
  EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.25f), 0.4375f);
  EXPECT_NEAR(engine::Evaluate(Ease::InBack, 0.5f), -0.0876975, 1e-6);  // dips below the start
  EXPECT_NEAR(engine::Evaluate(Ease::OutBack, 0.5f), 1.0876975, 1e-6);  // and beyond the end
  EXPECT_NEAR(engine::Evaluate(Ease::OutElastic, 0.5f), 1.015625, 1e-6);
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    // The ends are compared exactly, not nearly, so that a finished tween lands on its end value.
    // Times outside 0 to 1 clamp to the nearer end, and NaN counts as 0.
    EXPECT_EQ(engine::Evaluate(e, 0), 0.0f) << engine::EaseName(e);
    EXPECT_EQ(engine::Evaluate(e, 1), 1.0f) << engine::EaseName(e);
    EXPECT_EQ(engine::Evaluate(e, -0.5f), 0.0f) << engine::EaseName(e);
    EXPECT_EQ(engine::Evaluate(e, 7), 1.0f) << engine::EaseName(e);
    EXPECT_EQ(engine::Evaluate(e, std::nanf("")), 0.0f) << engine::EaseName(e);
  }
}

TEST(Ease, NamesRoundTripAndTheDefaultIsOutQuad) {
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
  for (int i = 0; i < engine::kEaseCount; ++i) {
    Ease parsed = Ease::Linear;
    ASSERT_TRUE(engine::ParseEase(engine::EaseName(static_cast<Ease>(i)), parsed));
    EXPECT_EQ(parsed, static_cast<Ease>(i));
  }
  // A failed parse must leave the output alone, so a caller can put its default there first.
  Ease untouched = Ease::InBack;
  EXPECT_FALSE(engine::ParseEase("OutWobble", untouched));
  EXPECT_EQ(untouched, Ease::InBack);
}
