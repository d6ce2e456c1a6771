#pragma once
// TeskLocalization: turns text keys into the current language's text. The tables are plain
// text resources under "Localization/", one per language; the state is static and lasts the
// whole run. Elements localized through Get(object, key) are re-localized on a language change.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TeskLocalization {
 public:
  static inline std::string filePath = "Localization/";
  static inline bool localizationLoaded = false;
  static inline std::string currentLanguage = "Example";
  static inline std::vector<engine::Ref<engine::SceneObject>> localizeObjects;

  static const std::string& language() { return currentLanguage; }
  // Stores the name, re-reads its table and re-localizes every registered element.
  static void SetLanguage(std::string name);

  static void Load();
  static void LoadLocalization();
  static std::string Get(const std::string& key);
  static std::string Get(engine::SceneObject& object, const std::string& key);
  static void Set(const std::string& key, const std::string& value);

  // Keys in the order they were added, with their texts.
  static const std::vector<std::pair<std::string, std::string>>& Entries() { return _entries; }
  static void ResetForTests();

  // Parses one table the way LoadLocalization does (for tests and tools).
  static void ParseTable(const std::string& text);

 private:
  static void Add(const std::string& key, const std::string& value);

  // A table that is empty or not text: English stands in, or else the keys are shown quietly.
  static void UseStandIn(const std::string& problem);
  static inline bool _keysAsTexts = false;
  static inline std::vector<std::pair<std::string, std::string>> _entries;
  static inline std::unordered_map<std::string, std::size_t> _index;
};
