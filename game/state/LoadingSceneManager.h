#pragma once
// LoadingSceneManager: the loading scene's bar, language and hand-over. The bar fills over
// 1.8 s; the next scene (build index + 1) opens once the bar is full and the analytics service
// is ready, or 5 s after the start whatever the service does. The display language follows the
// system language, or `languageOverride` when the app sets one (`--lang NAME`).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

class AnalyticsInitializer;

class LoadingSceneManager : public engine::Component {
 public:
  static constexpr float kBarFillSeconds = 1.8f;
  static constexpr float kLoadAnywaySeconds = 5.0f;

  engine::Ref<engine::ui::Image> loadingBar;
  engine::Ref<AnalyticsInitializer> analyticsInitializer;
  bool canLoadNextScene = false;

  // A language name ("RUSSIAN") or a system language name ("Russian") that replaces the
  // system language; filled by the app from `--lang`.
  static inline std::optional<std::string> languageOverride;

  engine::Routine LoadSceneAnyway();
  void ArrangeLanguage();

  // The table's name for a system language's English name: "German" -> "GERMAN", any language
  // without a table -> "ENGLISH".
  static std::string LanguageFor(std::string_view systemLanguage);
  // The table a `--lang` name picks: a table's name in any case ("german") or a system
  // language's English name ("German"); nothing for a language the game has no table for.
  static std::optional<std::string> TableNamed(std::string_view name);
  // The tables' names, for a message: "ENGLISH, FRENCH, ...".
  static std::string TableNames();

  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;

 private:
  void LoadNextScene();

  engine::RoutineHandle _loadSceneAnywayEnum;
};
