/*
 * Runs the loading screen and opens the next scene by whichever of two paths comes first. Start
 * begins the bar's tween and the LoadSceneAnyway routine, then sets the language. The tween's end
 * raises canLoadNextScene; Update polls that flag and the analytics service, and once both are
 * ready it stops the routine and loads. Both language lookups read the same table of names.
 */
#include "game/state/LoadingSceneManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/state/AnalyticsInitializer.h"
#include "presentation/localization/TeskLocalization.h"

namespace {

struct LanguageEntry {
  std::string_view system;
  std::string_view table;
};

constexpr std::array<LanguageEntry, 7> kLanguages = {{
    {"Czech", "CZECH"},
    {"French", "FRENCH"},
    {"German", "GERMAN"},
    {"Italian", "ITALIAN"},
    {"Polish", "POLISH"},
    {"Russian", "RUSSIAN"},
    {"Spanish", "SPANISH"},
}};

std::string Upper(std::string_view text) {
  std::string out(text);
  // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::string> LoadingSceneManager::TableNamed(std::string_view name) {
  const std::string upper = Upper(name);
  // English is the default and has no entry in kLanguages, so it needs its own test.
  if (upper == "ENGLISH") return upper;
  for (const LanguageEntry& entry : kLanguages)
    if (upper == entry.table || name == entry.system) return std::string(entry.table);
  return std::nullopt;
}

std::string LoadingSceneManager::TableNames() {
  std::string names = "ENGLISH";
  for (const LanguageEntry& entry : kLanguages) names += ", " + std::string(entry.table);
  return names;
}

// The match is exact, unlike in TableNamed: "german" gives ENGLISH here but GERMAN there.
std::string LoadingSceneManager::LanguageFor(std::string_view systemLanguage) {
  for (const LanguageEntry& entry : kLanguages)
    if (systemLanguage == entry.system) return std::string(entry.table);
  return "ENGLISH";
}

void LoadingSceneManager::Start() {
  if (engine::ui::Image* bar = loadingBar.Get()) {
    bar->fillAmount = 0;
    engine::Tweens::Float(
        *bar, [bar] { return bar->fillAmount; }, [bar](float fill) { bar->fillAmount = fill; }, 1, kBarFillSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self = engine::Ref<LoadingSceneManager>(this)] {
          // The reference is tested because the manager may be gone by the time the tween ends.
          if (self) self->canLoadNextScene = true;
        });
  } else {
    // Without a bar nothing here raises canLoadNextScene, so the hand-over is left to
    // LoadSceneAnyway.
    engine::Log::Warning("LoadingSceneManager: no loading bar; the next scene opens by the fallback");
  }
  _loadSceneAnywayEnum = StartRoutine(LoadSceneAnyway());
  ArrangeLanguage();
}

void LoadingSceneManager::Update() {
  if (!canLoadNextScene) return;
  const AnalyticsInitializer* initializer = analyticsInitializer.Get();
  // A missing initializer counts as not ready, which also leaves the hand-over to the routine.
  if (!initializer || !initializer->isAnalyticsReady()) return;
  // Left running, the routine could wake later and call LoadNextScene a second time.
  StopRoutine(_loadSceneAnywayEnum);
  // Lowered before the load, so a further Update does not ask for the scene again.
  canLoadNextScene = false;
  LoadNextScene();
}

engine::Routine LoadingSceneManager::LoadSceneAnyway() {
  co_await engine::Wait(kLoadAnywaySeconds);
  LoadNextScene();
}

void LoadingSceneManager::LoadNextScene() {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  if (engine::Scene* active = scenes.ActiveScene()) scenes.LoadScene(active->BuildIndex() + 1);
}

void LoadingSceneManager::ArrangeLanguage() {
  std::string table;
  if (languageOverride) {
    engine::Log::Info("language= " + *languageOverride);
    // An override that names no table gives English; the system language is not consulted.
    table = TableNamed(*languageOverride).value_or("ENGLISH");
  } else {
    const std::string system = engine::Platform::LanguageName(engine::Platform::SystemLanguage());
    engine::Log::Info("language= " + system);
    table = LanguageFor(system);
  }
  TeskLocalization::SetLanguage(table);
}

void LoadingSceneManager::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, loadingBar, analyticsInitializer, canLoadNextScene, _loadSceneAnywayEnum);
}

bool LoadingSceneManager::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(ArrangeLanguage) || Component::Invoke(method, args);
}
