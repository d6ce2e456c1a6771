/*
 * Keeps the backend, the requested links and the window's visibility in one static PlatformState.
 * Language and link requests go to the backend when one is set; the language falls back to the
 * environment, and a link without a backend is just logged and recorded. SetVisible passes real
 * changes of visibility on to the listeners.
 */
#include "engine/platform/Platform.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {
namespace {

struct PlatformState {
  std::unique_ptr<PlatformBackend> backend;
  std::vector<std::string> openedURLs;
  Event<bool> visibilityChanged;
  bool visible = true;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

struct LanguageEntry {
  const char* code;
  const char* name;
};

constexpr LanguageEntry kLanguages[] = {
    {"en", "English"}, {"cs", "Czech"},   {"fr", "French"},    {"de", "German"},  {"it", "Italian"},
    {"pl", "Polish"},  {"ru", "Russian"}, {"es", "Spanish"},   {"pt", "Portuguese"}, {"nl", "Dutch"},
    {"sk", "Slovak"},  {"uk", "Ukrainian"}, {"tr", "Turkish"}, {"ja", "Japanese"}, {"zh", "Chinese"},
    {"ko", "Korean"},  {"sv", "Swedish"}, {"da", "Danish"},    {"fi", "Finnish"}, {"no", "Norwegian"},
    {"hu", "Hungarian"}, {"ro", "Romanian"}, {"el", "Greek"},  {"ar", "Arabic"},  {"he", "Hebrew"},
};

}  // namespace

std::string Platform::LanguageFromLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    // Stops at the first non-letter, so "C.UTF-8" gives "c", which the length check below turns
    // away. The cast matters because isalpha is undefined for negative char values.
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // "C" and "POSIX" name no language; codes are two or three letters.
  if (code.size() < 2 || code.size() > 3 || code == "posix") return {};
  return code;
}

std::string Platform::SystemLanguage() {
  // A locale that yields no code is passed over, so the second or a later one can still decide the
  // language.
  if (PlatformBackend* backend = State().backend.get())
    for (const std::string& locale : backend->PreferredLocales())
      if (std::string code = LanguageFromLocale(locale); !code.empty()) return code;
  if (const char* lang = std::getenv("LANG"))
    if (std::string code = LanguageFromLocale(lang); !code.empty()) return code;
  return "en";
}

std::string Platform::LanguageName(std::string_view code) {
  // The match is exact and in lower case, as LanguageFromLocale returns its codes. That function
  // can also return three letters, for which the table has no entry.
  for (const LanguageEntry& entry : kLanguages)
    if (code == entry.code) return entry.name;
  return "Unknown";
}

bool Platform::OpenURL(std::string_view url) {
  PlatformState& s = State();
  // Recorded before any attempt, so a link that failed to open is in the list too.
  s.openedURLs.emplace_back(url);
  if (!s.backend) {
    Log::Info("Platform: open URL {} (headless: not opened)", url);
    return true;
  }
  Log::Info("Platform: open URL {}", url);
  if (s.backend->OpenURL(std::string(url))) return true;
  Log::Warning("Platform: the system could not open {}", url);
  return false;
}

const std::vector<std::string>& Platform::OpenedURLs() { return State().openedURLs; }

Event<bool>& Platform::OnVisibilityChanged() { return State().visibilityChanged; }

bool Platform::IsVisible() { return State().visible; }

void Platform::SetVisible(bool visible) {
  PlatformState& s = State();
  if (s.visible == visible) return;
  // Stored before the listeners run, so IsVisible already gives the new value inside them.
  s.visible = visible;
  s.visibilityChanged.Invoke(visible);
}

void Platform::SetBackend(std::unique_ptr<PlatformBackend> backend) { State().backend = std::move(backend); }

PlatformBackend* Platform::Backend() { return State().backend.get(); }

void Platform::Reset() {
  PlatformState& s = State();
  s.openedURLs.clear();
  s.visibilityChanged.Clear();
  // Set directly, once the listeners are gone, so nobody is notified.
  s.visible = true;
}

}  // namespace engine
