// The UI's per-frame costs on a HUD of the game's size: building the draw list, hit-testing a
// pointer, and relaying out a label whose text changes every frame.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// An engine with one loaded scene and a synthetic HUD in it. energyText points at a component of
// that scene, so it is good only while this world lives.
struct HudWorld {
  Engine engine;
  Text* energyText = nullptr;

  // `panels` panels of 10 images, 2 labels and 2 buttons each, on three canvases.
  explicit HudWorld(int panels) {
    Log::SetEcho(false);
    Input::Install(engine);
    Input::SetWindowSize({1080, 1920});
    // The loader does nothing: the scene starts empty, and loading it gives ActiveScene()
    // something to return.
    engine.Scenes().Register(0, "Bench", [](Scene&) {});
    engine.Scenes().LoadSceneNow(0);
    Scene& scene = *engine.Scenes().ActiveScene();
    for (int c = 0; c < 3; ++c) {
      SceneObject* canvas = scene.CreateObject("canvas" + std::to_string(c));
      canvas->AddComponent<Canvas>()->sortOrder = c;
      // Deals the panels out in turn: of 6, canvas 0 gets panels 0 and 3, canvas 1 gets 1 and 4,
      // canvas 2 gets 2 and 5.
      for (int p = c; p < panels; p += 3) AddPanel(scene, canvas, p);
    }
    // label0 is the first label of panel 0, so a world needs at least one panel.
    energyText = engine.FindObject("label0")->GetComponent<Text>();
    DrawList2D warm;
    engine.Service<UiSystem>().BuildDrawList(warm);  // glyphs rasterised once, outside the timing
  }

  void AddPanel(Scene& scene, SceneObject* canvas, int p) {
    SceneObject* panel = scene.CreateObject("panel" + std::to_string(p), &canvas->transform);
    RectTransform& rect = RectTransform::Of(*panel);
    rect.sizeDelta = {500, 300};
    // x runs from -180 to 180 and y from -600 to 600, so the panels overlap. Panel 9 lands at
    // (-60, -200). The pair repeats only after 28 panels, so 24 panels all have places of their
    // own.
    rect.anchoredPosition = {static_cast<float>(p % 4) * 120 - 180, static_cast<float>(p % 7) * 200 - 600};
    panel->AddComponent<CanvasGroup>()->alpha = 0.9f;
    for (int i = 0; i < 10; ++i) {
      SceneObject* icon = scene.CreateObject("icon", &panel->transform);
      RectTransform::Of(*icon).anchoredPosition = {static_cast<float>(i) * 40 - 200, 0};
      ui::Image* image = icon->AddComponent<ui::Image>();
      // Icons 0 and 6 are partly filled radials, 3 and 9 partly filled bars; the other six are
      // full, so each panel holds both fill methods, cut and uncut.
      image->fillAmount = i % 3 == 0 ? 0.6f : 1.0f;
      image->fillMethod = i % 2 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal;
    }
    for (int i = 0; i < 2; ++i) {
      // Numbered across panels (panel 3 makes label6 and label7), which keeps each name unique for
      // the lookup of label0.
      SceneObject* label = scene.CreateObject("label" + std::to_string(p * 2 + i), &panel->transform);
      RectTransform::Of(*label).sizeDelta = {400, 80};
      Text* text = label->AddComponent<Text>();
      text->text = i == 0 ? "<color=green>49</color>/100" : "LEVEL " + std::to_string(p + 1);
      text->alignment = TextAnchor::MiddleCenter;
    }
    for (int i = 0; i < 2; ++i) {
      SceneObject* button = scene.CreateObject("OnClick_" + std::to_string(i), &panel->transform);
      RectTransform::Of(*button).anchoredPosition = {static_cast<float>(i) * 200 - 100, -100};
      button->AddComponent<ui::Image>();
      button->AddComponent<Button>();
    }
  }
};

// Nothing in the HUD changes between iterations, so this times the rebuild of a still HUD. The
// world is built before the loop and stays out of the timing.
void BM_BuildDrawList(benchmark::State& state) {
  HudWorld world(static_cast<int>(state.range(0)));
  UiSystem& ui = world.engine.Service<UiSystem>();
  DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.quads.data());
  }
  // The size of the last list built, to tell a slower build from one that simply has more to draw.
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_BuildDrawList)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  HudWorld world(static_cast<int>(state.range(0)));
  UiSystem& ui = world.engine.Service<UiSystem>();
  float x = 0;
  for (auto _ : state) {
    // Sweeps the pointer across the panels in steps of 37, so that successive casts meet different
    // objects. x goes 37, 74 and so on up to 1110, one step past the right edge, then back to 0.
    x = x > 1080 ? 0 : x + 37;
    benchmark::DoNotOptimize(ui.Raycast({x, 900}));
  }
}
BENCHMARK(BM_Raycast)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

// The energy label's text is set every frame; a change means parsing and laying it out again.
void BM_ChangingLabel(benchmark::State& state) {
  HudWorld world(6);
  UiSystem& ui = world.engine.Service<UiSystem>();
  DrawList2D list;
  int energy = 0;
  for (auto _ : state) {
    // Runs 1 to 99, then 0, so the text differs from the previous one in every iteration, the wrap
    // included.
    energy = (energy + 1) % 100;
    world.energyText->text = "<color=green>" + std::to_string(energy) + "</color>/100";
    list.Clear();
    ui.BuildDrawList(list);
    benchmark::DoNotOptimize(list.quads.data());
  }
}
BENCHMARK(BM_ChangingLabel)->Unit(benchmark::kMicrosecond);

void BM_LayoutParagraph(benchmark::State& state) {
  // Cyrillic, Polish and Czech letters with a coloured and a bold run, so that one paragraph
  // crosses scripts and styles.
  const std::string markup =
      "Во время заморозки <color=#FFEB04>коснитесь</color> замороженного врага, чтобы разбить его. "
      "Zamrożonego wroga <b>rozbijesz</b> dotknięciem. Příliš žluťoučký kůň úpěl ďábelské ódy.";
  FontLibrary& fonts = FontLibrary::Instance();
  const Font* regular = fonts.Face(FontStyle::Normal);
  const Font* bold = fonts.Face(FontStyle::Bold);
  const TextSettings settings{40, {900, 600}, true, TextAnchor::MiddleCenter, 1};
  for (auto _ : state) {
    // The markup is parsed inside the loop, so the time covers parsing and layout together.
    TextLayout layout = TextLayout::Build(ParseRichText(markup), regular, bold, settings);
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
}
BENCHMARK(BM_LayoutParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
