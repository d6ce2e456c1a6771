/*
 * Turns the "feedback" data into objects made ahead of play and hands them to one FeedbackManager.
 * The canvases and the camera lookup come first, because the parts made next hang from a canvas or
 * copy the camera pointer. Each part's method creates its component, fills its fields and returns
 * it for the manager to hold; the boss banner alone is not kept there. Lookups into the rest of
 * the scene may give null, and the part is then built without that link.
 */
#include "scenes/FeedbackBuilder.h"

#include <string>

#include "art/models/Effects.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "presentation/feedback/BossBanner.h"
#include "presentation/feedback/FeedbackManager.h"
#include "presentation/hud/UIManager.h"
#include "scenes/DataNode.h"
#include "scenes/HudFactory.h"
#include "scenes/HudShapes.h"

namespace {

using engine::SceneObject;
using engine::ui::RectTransform;
using namespace VellTemplate;

constexpr glm::vec4 kGold{1.00f, 0.84f, 0.22f, 1};
constexpr glm::vec4 kShadow{0.05f, 0.04f, 0.02f, 0.6f};
constexpr glm::vec4 kHealthGreen{0.36f, 0.86f, 0.36f, 1};
constexpr glm::vec4 kLostPale{1.00f, 0.92f, 0.70f, 1};
// Alpha is 0, so the glow starts out fully transparent and shows only once something raises it.
constexpr glm::vec4 kHitRed{0.90f, 0.08f, 0.05f, 0};
// Upper bound for the pool sizes read from the data, so a typing slip there cannot fill the scene
// with objects.
constexpr int kMostPooled = 64;

// The HUD canvas is at 10: the field's feedback draws under it, the flying coins over it.
constexpr int kFieldSortOrder = 9;
constexpr int kCoinSortOrder = 11;

// Null both when no object has the name and when it lacks the component, so callers check before
// they follow the pointer.
template <class T>
T* Found(const engine::Scene& scene, const char* name) {
  SceneObject* object = scene.Find(name);
  return object ? object->GetComponent<T>() : nullptr;
}

class FeedbackBuilder {
 public:
  FeedbackBuilder(engine::Scene& scene, const DataNode& node) : f(scene), data(node) {}

  void Build() {
    SceneObject* field = Canvas("FeedbackCanvas", kFieldSortOrder);
    SceneObject* over = Canvas("RewardCanvas", kCoinSortOrder);
    SceneObject* object = f.Scene().CreateObject("FeedbackManager");
    manager = object->AddComponent<FeedbackManager>();
    // Must come before Pips and CastleBar, which copy this pointer into their components; a later
    // lookup would leave both with null.
    camera = Found<engine::Camera>(f.Scene(), "MainCamera");
    manager->pips = Pips(field);
    manager->castleBar = CastleBar(field);
    manager->hitPulse = HitPulse(field);
    manager->rewards = Rewards(over);
    manager->effects = Effects(*object);
    Banner(field);
  }

 private:
  SceneObject* Canvas(const std::string& name, int sortOrder) {
    SceneObject* canvas = f.Fill(name, nullptr);
    canvas->AddComponent<engine::ui::Canvas>()->sortOrder = sortOrder;
    return canvas;
  }

  // The lower bound of 1 means that a pool is never empty, even if the data asks for 0.
  int Pool(const char* key, int fallback) const { return data[key].IntIn(1, kMostPooled, fallback); }

  FloatingRewards* Rewards(SceneObject* over) {
    // Over the HUD: a reward is never hidden by a hint card, and the coin lands on the counter.
    SceneObject* root = f.Fill("FloatingRewards", over);
    auto* rewards = root->AddComponent<FloatingRewards>();
    SceneObject* coinRoot = f.Fill("FlyingCoins", over);
    const float fontSize = data["numberFontSize"].FloatIn(20, 200, 68);
    // shadows, labels and numbers grow together: index i in each belongs to the same floating
    // number. The node is what moves, carrying its shadow and face along, so a new text has to be
    // written to both labels.
    for (int i = 0, n = Pool("numbers", 12); i < n; ++i) {
      SceneObject* node = f.Hidden(f.Node("FloatingRewards.number" + std::to_string(i), root, Anchor::Center, {0, 0}, {360, 110}));
      // A soft shadow under the gold keeps it readable over grass and sand alike.
      SceneObject* shadow = f.Node(node->Name() + ".shadow", node, Anchor::Center, {4, -5}, {360, 110});
      rewards->shadows.emplace_back(f.Label(shadow, "+0", fontSize, true, kShadow));
      rewards->labels.emplace_back(f.Label(f.Fill(node->Name() + ".face", node), "+0", fontSize, true, kGold));
      rewards->numbers.emplace_back(&RectTransform::Of(*node));
    }
    for (int i = 0, n = Pool("coins", 12); i < n; ++i)
      rewards->coins.emplace_back(
          f.Picture("FlyingCoins.coin" + std::to_string(i), coinRoot, HudIcon::Coin, Anchor::Center, {0, 0}, {76, 76}));
    // Picture returns the image and not its object, so the coins are hidden in a pass of their
    // own.
    for (const auto& coin : rewards->coins) f.Hidden(&coin->GetSceneObject());
    // Without the HUD's coin icon, coinCounter keeps its default.
    if (SceneObject* icon = f.Scene().Find("coinPanel.icon")) rewards->coinCounter = &RectTransform::Of(*icon);
    // The component's own value is passed as the fallback, so its default is written in one place
    // only.
    rewards->mergeRadius = data["mergeRadius"].FloatIn(0, 2000, rewards->mergeRadius);
    rewards->mergeWindow = data["mergeWindow"].FloatIn(0, 5, rewards->mergeWindow);
    return rewards;
  }

  CastleHealthBar* CastleBar(SceneObject* field) {
    const glm::vec2 size{300, 40};
    // The bar hides itself off screen; what moves it sits on an object that stays.
    auto* health = f.Fill("CastleHealthBar", field)->AddComponent<CastleHealthBar>();
    SceneObject* bar = f.Node("castleHealth", &health->GetSceneObject(), Anchor::Center, {0, 0}, size);
    f.Picture("castleHealth.back", bar, HudIcon::BarBack, Anchor::Center, {0, 0}, size);
    // Both fills have the same size and place, so the pale one can show where the green one has
    // shrunk. Taking 10 off 300 by 40 gives 290 by 30, which leaves 5 units of the back visible on
    // each side.
    health->lostFill = FillOf(bar, "castleHealth.lost", kLostPale, size - glm::vec2(10));
    health->fill = FillOf(bar, "castleHealth.fill", kHealthGreen, size - glm::vec2(10));
    health->bar = &RectTransform::Of(*bar);
    health->cam = camera;
    health->castle = f.Scene().Find("allyBase");
    health->castleOffset = data["castleBarOffset"].Vec3Or(health->castleOffset);
    // The bar is tied to the game panel only if the HUD has one; otherwise shownWith stays as it
    // was.
    if (auto* ui = Found<UIManager>(f.Scene(), "UIManager"); ui && ui->gamePanel) health->shownWith = &ui->gamePanel->GetSceneObject();
    return health;
  }

  engine::ui::Image* FillOf(SceneObject* bar, const std::string& name, glm::vec4 color, glm::vec2 size) {
    engine::ui::Image* image = f.Picture(name, bar, HudIcon::EnergyFill, Anchor::Center, {0, 0}, size);
    image->color = color;
    // Filled from the left, so a falling value empties the bar from its right end.
    image->fillMethod = engine::ui::FillMethod::Horizontal;
    image->fillOrigin = engine::ui::FillOrigin::Left;
    return image;
  }

  ScreenPulse* HitPulse(SceneObject* field) {
    SceneObject* glow = f.Hidden(f.Fill("gateHitGlow", field));
    auto* image = glow->AddComponent<engine::ui::Image>();
    image->sprite = HudShapes::Vignette();
    image->color = kHitRed;
    // The glow fills the canvas and would otherwise catch presses meant for what lies under it.
    image->raycastTarget = false;
    // The pulse sits on the canvas, which stays active, and not on the glow, which starts hidden.
    auto* pulse = field->AddComponent<ScreenPulse>();
    pulse->glow = image;
    return pulse;
  }

  HealthPips* Pips(SceneObject* field) {
    SceneObject* root = f.Fill("HealthPips", field);
    auto* pips = root->AddComponent<HealthPips>();
    pips->cam = camera;
    // Each row holds kMostPips circles, so the object count is rows times that number: raising
    // "pipRows" costs more than it seems.
    for (int r = 0, n = Pool("pipRows", 24); r < n; ++r) {
      SceneObject* row = f.Hidden(f.Node("HealthPips.row" + std::to_string(r), root, Anchor::Center, {0, 0}, {280, 24}));
      for (int i = 0; i < HealthPips::kMostPips; ++i) {
        // The pips of a row all start at its centre; spacing them is left to whoever shows the
        // row.
        SceneObject* pip = f.Node(row->Name() + ".pip" + std::to_string(i), row, Anchor::Center, {0, 0}, {20, 20});
        auto* image = pip->AddComponent<engine::ui::Image>();
        image->sprite = HudShapes::Circle();
        image->raycastTarget = false;
      }
      pips->rows.emplace_back(&RectTransform::Of(*row));
    }
    return pips;
  }

  FieldEffects* Effects(SceneObject& owner) {
    auto* effects = owner.AddComponent<FieldEffects>();
    const int perKind = Pool("effectsPerKind", 4);
    // Pairs each effect's name with the list it fills. With 4 per kind this makes 16 bursts, named
    // from "FieldEffects.digDust0" to "FieldEffects.splashRing3".
    const std::pair<const char*, std::vector<engine::Ref<engine::ParticleSystem>>*> kinds[] = {
        {"digDust", &effects->digDust}, {"digClods", &effects->digClods},
        {"iceCrack", &effects->iceCracks}, {"splashRing", &effects->splashes}};
    for (const auto& [name, pool] : kinds)
      for (int i = 0; i < perKind; ++i) {
        SceneObject* burst = art::Effects::Create(name, owner, std::string("FieldEffects.") + name + std::to_string(i));
        for (auto* system : burst->GetComponentsInChildren<engine::ParticleSystem>(true)) {
          // A burst may hold nested systems, so the settings go to each of them. World space
          // leaves particles where they were born when the pooled burst is moved for its next use.
          system->cosmetic = true;
          system->playOnEnable = false;
          system->simulationSpace = engine::ParticleSpace::World;
          system->Stop(true);
        }
        pool->emplace_back(burst->GetComponent<engine::ParticleSystem>());
      }
    return effects;
  }

  void Banner(SceneObject* field) {
    SceneObject* root = f.Scene().CreateObject("BossBanner", &field->transform);
    // The component has an object apart from the plate, because the plate starts hidden.
    auto* banner = root->AddComponent<BossBanner>();
    SceneObject* plate = f.Hidden(f.Node("bossBanner", field, Anchor::Top, {0, -560}, {760, 190}));
    f.Paint(plate, HudIcon::RedButton)->raycastTarget = false;
    f.KeyLabel(f.Fill("bossBanner.caption", plate, 14), "GIANT!", 110, true);
    banner->banner = &RectTransform::Of(*plate);
    banner->bannerGroup = plate->AddComponent<engine::ui::CanvasGroup>();
    auto* ui = Found<UIManager>(f.Scene(), "UIManager");
    // The banner itself is complete by now; without a game panel only its hud list stays empty.
    if (!ui || !ui->gamePanel) return;
    for (engine::Transform* child : ui->gamePanel->GetTransform().Children()) {
      SceneObject& part = child->GetSceneObject();
      // These two parts stay out of the hud list, so what the banner does to that list leaves them
      // alone.
      if (part.Name() == "bossHealth" || part.Name() == "levelProgress") continue;
      auto* group = part.GetComponent<engine::ui::CanvasGroup>();
      // An existing group is reused, so no part ends up with two.
      banner->hud.emplace_back(group ? group : part.AddComponent<engine::ui::CanvasGroup>());
    }
  }

  HudFactory f;
  // Only a reference: the data must outlive the builder, which holds because BuildFeedback makes,
  // runs and drops it in one statement.
  const DataNode& data;
  FeedbackManager* manager = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace

void BuildFeedback(engine::Scene& scene, const DataNode& node) { FeedbackBuilder(scene, node).Build(); }
