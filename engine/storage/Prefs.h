#pragma once
// Prefs: the game's preference calls, over the one store of the run. Until Open (and after
// Close) the values live in memory only. Open at start-up with DefaultPrefsPath() or the
// path given by --prefs; Close at shutdown writes what is still unsaved.
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// $XDG_DATA_HOME/gravelmoor/profile.db, else ~/.local/share/gravelmoor/profile.db.
std::string DefaultPrefsPath();

class Prefs {
 public:
  // Saves and closes the store open before, then opens this file; false when the run keeps
  // its preferences in memory only (the log says why).
  static bool Open(const std::string& path,
                   PreferenceStore::MissingFolder missingFolder = PreferenceStore::MissingFolder::Refuse);
  // The last Open found the profile in use by another running copy of the game.
  static bool HeldElsewhere();
  // Saves, then drops the file and every value.
  static void Close();
  static bool IsPersistent();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static bool Save();

  static PreferenceStore& Store();
  // The save database, for services with tables of their own; null in memory only. Valid until
  // the next Open or Close.
  static Database* Db();
};

}  // namespace engine
