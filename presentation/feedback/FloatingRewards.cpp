/*
 * Runs two pools of timed slots, numbers and coins, where a negative age marks a free slot. Show
 * either adds to a young number nearby or starts a new one; when a number finishes its rise it
 * launches one coin, and a landing coin starts the counter's punch. Update drives all three stages
 * in that order. The slot arrays run parallel to the public pools and are sized on first use, so
 * an index means the same item in both.
 */
#include "presentation/feedback/FloatingRewards.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Inspector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Accessibility.h"
#include "engine/tween/Ease.h"

namespace VellTemplate {

namespace {

// Lets a pool of components such as images be moved by the rectangle of the object that holds
// them.
template <class T>
engine::ui::RectTransform* RectOf(const engine::Ref<T>& ref) {
  T* item = ref.Get();
  return item ? &engine::ui::RectTransform::Of(item->GetSceneObject()) : nullptr;
}

}  // namespace

// Converts a screen point to anchored coordinates by moving the rectangle there, reading its
// position and putting it back. The result holds for that rectangle's own parent and anchors, so
// it suits the other pool members only while they share these.
glm::vec2 FloatingRewards::LocalPoint(engine::ui::RectTransform& rect, glm::vec2 screenPoint) const {
  const glm::vec2 kept = rect.anchoredPosition;
  rect.SetScreenPosition(screenPoint);
  const glm::vec2 local = rect.anchoredPosition;
  rect.anchoredPosition = kept;
  return local;
}

void FloatingRewards::Show(glm::vec2 screenPoint, int amount) {
  if (numbers.empty() || amount <= 0) return;
  // Sizes the state to the pool; slots already there keep their values, so live numbers carry on.
  _numbers.resize(numbers.size());
  engine::ui::RectTransform* any = numbers.front().Get();
  if (!any) return;
  const glm::vec2 at = LocalPoint(*any, screenPoint);
  if (const int merged = MergeTarget(at); merged >= 0) {
    Number& n = _numbers[merged];
    // A running mean, weighted by the kills so far: two kills at x = 100 and a third at x = 160
    // give (100 * 2 + 160) / 3 = 120. It must come before the kill count goes up. The age is left
    // alone, so the merge window runs from the first kill and a steady stream of kills can't hold
    // a number for ever.
    n.base = (n.base * static_cast<float>(n.kills) + at) / static_cast<float>(n.kills + 1);
    ++n.kills;
    n.amount += amount;
    Write(merged, n.amount);
    return;
  }
  StartNumber(FreeNumber(), at, amount);
}

// Takes the first slot that fits, not the nearest. The distance is measured to the mean position,
// without the rise, so a number's climb doesn't affect merging.
int FloatingRewards::MergeTarget(glm::vec2 at) const {
  for (std::size_t i = 0; i < _numbers.size(); ++i) {
    const Number& n = _numbers[i];
    if (n.age >= 0 && n.age <= mergeWindow && glm::distance(n.base, at) <= mergeRadius) return static_cast<int>(i);
  }
  return -1;
}

// Falls back on the slot with the greatest age when none is free. The number in it is overwritten
// and ends there, without launching its coin.
int FloatingRewards::FreeNumber() const {
  int oldest = 0;
  for (std::size_t i = 0; i < _numbers.size(); ++i) {
    if (_numbers[i].age < 0) return static_cast<int>(i);
    if (_numbers[i].age > _numbers[oldest].age) oldest = static_cast<int>(i);
  }
  return oldest;
}

engine::ui::Text* FloatingRewards::LabelOf(const std::vector<engine::Ref<engine::ui::Text>>& list, int slot) const {
  // Shadows may be fewer than numbers or absent, so a slot past the end yields null and callers
  // skip it.
  return slot < static_cast<int>(list.size()) ? list[slot].Get() : nullptr;
}

void FloatingRewards::Write(int slot, int amount) {
  const std::string text = fmt::format("+{}", amount);
  if (engine::ui::Text* label = LabelOf(labels, slot)) label->text = text;
  if (engine::ui::Text* shadow = LabelOf(shadows, slot)) shadow->text = text;
}

void FloatingRewards::StartNumber(int slot, glm::vec2 at, int amount) {
  engine::ui::RectTransform* rect = numbers[slot].Get();
  if (!rect) return;
  // In order: age, amount, kills and base.
  _numbers[slot] = {0, amount, 1, at};
  Write(slot, amount);
  rect->GetSceneObject().SetActive(true);
  // A step of zero time sets position and alpha at once; otherwise the object could show where its
  // last use left it.
  StepNumber(slot, 0);
}

void FloatingRewards::StepNumber(int slot, float dt) {
  Number& n = _numbers[slot];
  if (n.age < 0) return;  // a free slot: most of the pool, most frames
  engine::ui::RectTransform* rect = numbers[slot].Get();
  if (!rect) return;
  n.age += dt;
  const float t = std::min(n.age / kRiseDuration, 1.0f);
  // OutCubic rises fast and slows: halfway through the time it has covered 0.875 of the way, 52.5
  // of 60 units.
  rect->anchoredPosition = n.base + glm::vec2(0, kRise * engine::Evaluate(engine::Ease::OutCubic, t));
  // Readable for its first half, then gone by the end of the rise.
  const float alpha = std::clamp(2 - 2 * t, 0.0f, 1.0f);
  if (engine::ui::Text* label = LabelOf(labels, slot)) label->color.a = alpha;
  if (engine::ui::Text* shadow = LabelOf(shadows, slot)) shadow->color.a = alpha * kShadowAlpha;
  if (t < 1) return;
  // Starts from the top of the rise, where the number vanishes. A merged number also sends a
  // single coin, whatever its amount.
  LaunchCoin(n.base + glm::vec2(0, kRise));
  n.age = -1;
  rect->GetSceneObject().SetActive(false);
}

void FloatingRewards::LaunchCoin(glm::vec2 from) {
  engine::ui::RectTransform* target = coinCounter.Get();
  // Without coins or a counter the number just ends, and no punch follows.
  if (coins.empty() || !target) return;
  _coins.resize(coins.size());
  // The same choice as in FreeNumber: the first free slot, or else the coin longest in flight.
  int slot = 0;
  for (std::size_t i = 0; i < _coins.size(); ++i) {
    if (_coins[i].age < 0) {
      slot = static_cast<int>(i);
      break;
    }
    if (_coins[i].age > _coins[slot].age) slot = static_cast<int>(i);
  }
  engine::ui::RectTransform* rect = RectOf(coins[slot]);
  if (!rect) return;
  // The destination is measured once, at launch, in the coin's own coordinates; a counter that
  // moves later isn't followed.
  _coins[slot] = {0, from, LocalPoint(*rect, target->ScreenCenter())};
  rect->GetSceneObject().SetActive(true);
  StepCoin(slot, 0);
}

void FloatingRewards::StepCoin(int slot, float dt) {
  Coin& c = _coins[slot];
  if (c.age < 0) return;
  engine::ui::RectTransform* rect = RectOf(coins[slot]);
  if (!rect) return;
  c.age += dt;
  const float t = std::min(c.age / kFlyDuration, 1.0f);
  // InCubic starts slowly and speeds up: at half the time the coin has covered only 0.125 of the
  // way.
  rect->anchoredPosition = glm::mix(c.from, c.to, engine::Evaluate(engine::Ease::InCubic, t));
  if (t < 1) return;
  c.age = -1;
  rect->GetSceneObject().SetActive(false);
  if (!engine::Accessibility::ReducedMotion()) _punchAge = 0;  // the counter's count shows the coin arrived
}

void FloatingRewards::StepPunch(float dt) {
  engine::ui::RectTransform* counter = coinCounter.Get();
  // A negative age means no punch is running. A coin that lands during a punch sets the age back
  // to 0 and restarts it.
  if (_punchAge < 0 || !counter) return;
  _punchAge += dt;
  const float t = std::min(_punchAge / kPunchDuration, 1.0f);
  // Up and back within the punch: a bump, not a lasting change of size.
  const float bump = t < 0.5f ? t * 2 : (1 - t) * 2;
  // The peak of 1.15 comes at 0.06 s; at 0.12 s the bump is 0, so the last step leaves the scale
  // at exactly 1.
  counter->SetTransitionScale(1 + (kPunchScale - 1) * bump);
  if (t >= 1) _punchAge = -1;
}

void FloatingRewards::Update() {
  // Unscaled: a reward reads the same at every game speed and under a pause.
  const float dt = engine::Time::UnscaledDeltaTime();
  // Numbers go first, so a coin launched here takes its first step in the same frame, as does a
  // punch begun by a landing coin.
  for (std::size_t i = 0; i < _numbers.size(); ++i) StepNumber(static_cast<int>(i), dt);
  for (std::size_t i = 0; i < _coins.size(); ++i) StepCoin(static_cast<int>(i), dt);
  StepPunch(dt);
}

int FloatingRewards::ShownNumbers() const {
  return static_cast<int>(std::count_if(_numbers.begin(), _numbers.end(), [](const Number& n) { return n.age >= 0; }));
}

int FloatingRewards::FlyingCoins() const {
  return static_cast<int>(std::count_if(_coins.begin(), _coins.end(), [](const Coin& c) { return c.age >= 0; }));
}

int FloatingRewards::NumberAmount(int index) const {
  std::vector<const Number*> live;
  for (const Number& n : _numbers)
    if (n.age >= 0) live.push_back(&n);
  // Slots are reused, so their order says nothing of age. The stable sort keeps numbers of equal
  // age in slot order.
  std::stable_sort(live.begin(), live.end(), [](const Number* a, const Number* b) { return a->age > b->age; });
  return index >= 0 && index < static_cast<int>(live.size()) ? live[index]->amount : 0;
}

void FloatingRewards::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, mergeRadius, mergeWindow, coinCounter);
  inspector.Field("shownNumbers", ShownNumbers()).Field("flyingCoins", FlyingCoins());
}

}  // namespace VellTemplate
