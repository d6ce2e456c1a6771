#pragma once
// Platform: what the game asks of the device besides input — its language, opening a link,
// and whether the window is on screen. Headless, the language comes from LANG, links are
// only logged and recorded, and visibility changes only when a test says so.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class PlatformBackend;

class Platform {
 public:
  // Two-letter language code of the user's first preferred locale, then of LANG ("ru" for
  // "ru_RU.UTF-8"); "en" when neither names a language.
  static std::string SystemLanguage();
  // The English name of a language code ("ru" -> "Russian"); "Unknown" for codes not known here.
  static std::string LanguageName(std::string_view code);
  // "ru_RU.UTF-8", "pl-PL", "de" -> "ru", "pl", "de"; empty for "", "C", "POSIX" and the like.
  static std::string LanguageFromLocale(std::string_view locale);

  // Logs the link and records it; with a backend, also opens it. False when that failed.
  static bool OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedURLs();

  // Raised with false when the window is hidden or minimised, true when it is back.
  static Event<bool>& OnVisibilityChanged();
  static bool IsVisible();
  // Called by the window (or a test); repeats of the current state are ignored.
  static void SetVisible(bool visible);

  static void SetBackend(std::unique_ptr<PlatformBackend> backend);
  static PlatformBackend* Backend();

  // Forgets recorded links and listeners, and makes the window visible again; keeps the backend.
  static void Reset();
};

}  // namespace engine
