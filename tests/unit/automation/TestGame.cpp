/*
 * Builds the small game that automation scripts are run against and provides the call that runs
 * them. RunScript hands a new TestGameHost to a ScriptRunner, and Boot registers a loading scene
 * and a game scene and enters one of them. From the loading scene, Loader asks for the game scene
 * after a set number of frames. BuildGame then fills it with components that count input, time and
 * steps and show the results through Inspect, plus a HUD whose start button changes the Counter.
 */
#include "tests/unit/automation/TestGame.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace autotest {

// Replaces the field's initial 0; without a saved "level" the value is 1.
void Counter::Awake() { level = engine::Prefs::GetInt("level", 1); }

void Counter::Inspect(engine::Inspector& inspector) const {
  // The flag is shown as the text "Busy" or "Idle" under the name "mode", so an inspector doesn't
  // see a field called busy.
  GM_INSPECT(inspector, count, label).Field("mode", busy ? "Busy" : "Idle");
  GM_INSPECT(inspector, ratio, items, level);
}

// By hand, not a method table: each method refuses an argument of the wrong kind, which the
// runner then reports as a call it cannot take.
bool Counter::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  // The size test comes first so that args[0] is never read from an empty list. Numbers are
  // accepted only as double.
  if (method == "Add" && args.size() == 1 && std::holds_alternative<double>(args[0])) {
    // The cast drops the fraction: 2.9 adds 2 and -2.9 adds -2.
    count += static_cast<int>(std::get<double>(args[0]));
    return true;
  }
  if (method == "SetLabel" && args.size() == 1 && std::holds_alternative<std::string>(args[0])) {
    label = std::get<std::string>(args[0]);
    return true;
  }
  if (method == "SetBusy" && args.size() == 1 && std::holds_alternative<bool>(args[0])) {
    busy = std::get<bool>(args[0]);
    return true;
  }
  // An unknown name, a wrong number of arguments and a wrong type all end here with the state
  // untouched.
  return false;
}

void Walker::Update() {
  ++steps;
  // Each step draws twice, x before z, because a braced list is evaluated left to right. Adding,
  // dropping or swapping draws changes the positions a given random sequence leads to.
  GetTransform().Translate({engine::Random::Range(-1.0f, 1.0f), 0, engine::Random::Range(-1.0f, 1.0f)});
}

void Walker::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, steps); }

void Clock::Start() {
  // The time scale belongs to the engine, not to this clock, so hiding the window affects
  // everything that uses scaled time. Walker moves by whole steps and doesn't read it.
  engine::Platform::OnVisibilityChanged().Subscribe(this, [](bool shown) { engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); });
}

void Clock::Update() { elapsed += engine::Time::DeltaTime(); }

void Clock::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, elapsed); }

void TouchTracker::Update() {
  // Several events can arrive in one frame and each is counted. The position is taken from every
  // phase, so after the loop it is that of the last event; a frame without events keeps the old
  // one.
  for (const engine::PointerEvent& e : engine::Input::PointerEvents()) {
    if (e.phase == engine::PointerPhase::Down) {
      ++downs;
      engine::Log::Info("touch down");
    }
    if (e.phase == engine::PointerPhase::Move) ++moves;
    if (e.phase == engine::PointerPhase::Up) ++ups;
    lastX = e.position.x;
    lastY = e.position.y;
  }
  if (engine::Input::GetKeyDown(engine::Key::Space)) ++spaces;
}

void TouchTracker::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, downs, moves, ups, spaces, lastX, lastY);
}

void Loader::Update() {
  // The equality makes this a single request: with frames at 30 it fires on the 30th update and
  // not on the 31st. The count is raised before the test, so a value of 0 would never match.
  if (++_seen == frames) engine::Engine::Current().Scenes().LoadScene(1);
}

void Loader::Inspect(engine::Inspector& inspector) const { GM_INSPECT(inspector, frames); }

namespace {

namespace ui = engine::ui;

// The parent must not be null, as its transform is used directly. Position and size go to the
// RectTransform, not to the plain transform.
engine::SceneObject* Element(engine::Scene& scene, const std::string& name, engine::SceneObject* parent,
                             glm::vec2 position, glm::vec2 size) {
  engine::SceneObject* object = scene.CreateObject(name, &parent->transform);
  auto& rect = ui::RectTransform::Of(*object);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

ui::Button* MakeButton(engine::Scene& scene, const std::string& name, engine::SceneObject* parent, glm::vec2 at) {
  engine::SceneObject* object = Element(scene, name, parent, at, {300, 120});
  object->AddComponent<ui::Image>();
  return object->AddComponent<ui::Button>();
}

// A HUD in the middle of the canvas: buttons in every state a click must tell apart.
void BuildHud(engine::Scene& scene, Counter* counter) {
  // The elements stand in one column at x = 0, 300 units apart around the buttons. Only the cover
  // shares a button's place.
  engine::SceneObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  ui::Button* start = MakeButton(scene, "OnPressStart", canvas, {0, 0});
  // The lambda holds a bare pointer to the Counter, which lives in the same scene as the button.
  start->onClick.Subscribe(counter, [counter] { counter->count += 10; });
  MakeButton(scene, "HiddenButton", canvas, {0, 300})->GetSceneObject().SetActive(false);
  engine::SceneObject* faded = Element(scene, "Faded", canvas, {0, 600}, {400, 200});
  // The zero alpha sits on the parent; FadedButton itself stays active and interactable.
  faded->AddComponent<ui::CanvasGroup>()->alpha = 0;
  MakeButton(scene, "FadedButton", faded, {0, 0});
  MakeButton(scene, "LockedButton", canvas, {0, -300})->interactable = false;
  MakeButton(scene, "CoveredButton", canvas, {0, -600});
  // Made after CoveredButton, at the same position and 400 by 200 against 300 by 120, so no edge
  // of the button sticks out.
  Element(scene, "Cover", canvas, {0, -600}, {400, 200})->AddComponent<ui::Image>();
  engine::SceneObject* label = Element(scene, "energyText", canvas, {0, 800}, {300, 80});
  // The stored string keeps its colour tags, so it differs from the "12/100" a player reads.
  label->AddComponent<ui::Text>()->text = "<color=green>12</color>/100";
  engine::SceneObject* bar = Element(scene, "energyBar", canvas, {0, -800}, {300, 40});
  bar->AddComponent<ui::Image>()->fillAmount = 0.25f;
  // Scaling halves the bar from 300 by 40 to 150 by 20 without touching sizeDelta.
  bar->transform.SetLocalScale({0.5f, 0.5f, 1});
}

void BuildGame(engine::Scene& scene) {
  engine::SceneObject* manager = scene.CreateObject("Manager");
  // Kept because BuildHud needs the pointer for its click handler, so the Counter must exist
  // before the HUD.
  Counter* counter = manager->AddComponent<Counter>();
  manager->AddComponent<TouchTracker>();
  manager->AddComponent<Clock>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* walker = scene.CreateObject("Walker" + std::to_string(i));
    walker->transform.SetPosition({static_cast<float>(i * 10), 0, 0});
    walker->AddComponent<Walker>();
  }
  // A Walker on an inactive object, for telling inactive components from the three active ones.
  scene.CreateObject("Sleeper")->AddComponent<Walker>()->GetSceneObject().SetActive(false);
  engine::SceneObject* camera = scene.CreateObject("Main Camera");
  camera->transform.SetPosition({0, 20, -20});
  camera->transform.LookAt({0, 0, 0});
  camera->AddComponent<engine::Camera>()->isMain = true;
  BuildHud(scene, counter);
}

}  // namespace

bool TestGameHost::Boot(engine::Engine& engine, bool straightIntoGame) {
  // Fails before any scene is registered, leaving the engine without one.
  if (failBoot) {
    engine::Log::Error("The test game refuses to start");
    return false;
  }
  // Index 1 must stay the game scene, since Loader asks for that number.
  engine.Scenes().Register(0, "Loading", [](engine::Scene& scene) {
    scene.CreateObject("Loader")->AddComponent<Loader>();
  });
  engine.Scenes().Register(1, "Game", BuildGame);
  return engine.Scenes().LoadSceneNow(straightIntoGame ? 1 : 0);
}

// Every call gets its own host and streams. The runner is a temporary that is gone before the
// streams are read, and both outlive it. Log echo stays off after the return. "test.scn" is just a
// name, as the text is passed in directly.
ScriptRun RunScript(const std::string& text, automation::RunnerOptions options) {
  engine::Log::SetEcho(false);
  TestGameHost host;
  std::ostringstream out, err;
  ScriptRun run;
  run.result = automation::ScriptRunner(host, options, out, err).RunText(text, "test.scn");
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace autotest
