/*
 * Forwards static calls to one PreferenceStore shared by the whole process, and works out where
 * its file goes by default. The forwarding calls reach the store through Store() and add no
 * locking of their own.
 */
#include "engine/storage/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

// An unset variable and an empty one both come back as an empty string, so callers need only test
// for empty.
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = FromEnvironment("HOME");
  if (!home.empty()) return home;
  // Without HOME, the user database entry of the real user id decides; getpwuid returns null when
  // there is none.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return {};
}

}  // namespace

std::string DefaultPrefsPath() {
  // The base directory rules ignore a relative XDG_DATA_HOME.
  const std::string xdg = FromEnvironment("XDG_DATA_HOME");
  if (!xdg.empty() && std::filesystem::path(xdg).is_absolute()) return xdg + "/gravelmoor/profile.db";
  const std::string home = HomeFolder();
  if (!home.empty()) return home + "/.local/share/gravelmoor/profile.db";
  Log::Warning("[Prefs] No home folder (HOME is not set); the profile goes to the current folder.");
  return "gravelmoor/profile.db";
}

PreferenceStore& Prefs::Store() {
  // Built on first use and destroyed at exit, when unsaved changes are dropped, so Close has to
  // run before that.
  static PreferenceStore store;
  return store;
}

bool Prefs::Open(const std::string& path, PreferenceStore::MissingFolder missingFolder) {
  // Saves first, because the store's own Open discards unsaved changes. Values set while no file
  // was open are dropped here too.
  Close();
  return Store().Open(path, missingFolder);
}

bool Prefs::HeldElsewhere() { return Store().HeldElsewhere(); }

void Prefs::Close() {
  // Save must come first: the store's Close clears the values and the pending changes that Save
  // writes.
  Store().Save();
  Store().Close();
}

bool Prefs::IsPersistent() { return Store().IsPersistent(); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
bool Prefs::Save() { return Store().Save(); }
Database* Prefs::Db() { return Store().Db(); }

}  // namespace engine
