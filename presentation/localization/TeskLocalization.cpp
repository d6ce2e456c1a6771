/*
 * Reads one language's table of "KEY = text" lines into an ordered entry list, with an index from
 * each key to its position, and answers lookups from the two. SetLanguage drives the full path: it
 * drops the loaded flag, reads the table again and has the registered elements run LoadKey, which
 * comes back through Get. Before a successful load, Get hands back the key itself with a warning.
 */
#include "presentation/localization/TeskLocalization.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "presentation/localization/TeskLocalize.h"

namespace {

std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// A table entry fills a single line, so a line break in its text is written as a backslash
// followed by n. A backslash before another character, or at the very end, is kept as it is.
std::string ReplaceEscapedNewlines(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

constexpr const char* kStandInLanguage = "ENGLISH";

// Text is UTF-8 without NUL bytes; anything else is some other kind of file.
bool IsText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte such as 0x80 matches no case and gets 0, which rejects the text.
    const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

}  // namespace

void TeskLocalization::SetLanguage(std::string name) {
  currentLanguage = std::move(name);
  localizationLoaded = false;
  Load();
  // By index: localizing may register more elements.
  for (std::size_t i = 0; i < localizeObjects.size(); ++i) {
    engine::SceneObject* object = localizeObjects[i].Get();
    // An element whose reference no longer yields an object is skipped, but its slot stays in the
    // list.
    if (!object) continue;
    if (auto* localize = object->GetComponent<TeskLocalize>()) localize->LoadKey();
  }
}

void TeskLocalization::Load() { LoadLocalization(); }

void TeskLocalization::LoadLocalization() {
  if (localizationLoaded) return;
  _entries.clear();
  _index.clear();
  _keysAsTexts = false;
  auto text = engine::Resources::LoadText(filePath + currentLanguage);
  // Without a resource the old entries are already gone and localizationLoaded stays false, so the
  // next Load tries again.
  if (!text) return;
  const bool isText = IsText(*text);
  if (isText) ParseTable(*text);
  if (_entries.empty()) UseStandIn(isText ? "holds no \"KEY = text\" lines" : "is not a text file");
  localizationLoaded = true;
}

void TeskLocalization::UseStandIn(const std::string& problem) {
  const std::string file = "assets/" + filePath + currentLanguage + ".txt";
  if (currentLanguage != kStandInLanguage) {
    std::string missing;
    if (auto english = engine::Resources::ReadText(filePath + kStandInLanguage, missing); english && IsText(*english)) {
      ParseTable(*english);
      if (!_entries.empty()) {
        engine::Log::Warning("[Localization] " + file + " " + problem + "; the English texts are shown instead");
        return;
      }
    }
  }
  _keysAsTexts = true;
  engine::Log::Warning("[Localization] " + file + " " + problem + "; the texts show their keys");
}

void TeskLocalization::ParseTable(const std::string& text) {
  // A table saved with a byte-order mark would otherwise hide its first key.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool marked = std::string_view(text).starts_with(kByteOrderMark);
  std::unordered_set<std::string> seen;
  for (const std::string& line : Split(marked ? text.substr(kByteOrderMark.size()) : text, "\n")) {
    std::vector<std::string> pieces = Split(line, " = ");
    if (pieces.size() < 2) continue;
    // For "K = a = b" the pieces are K, a and b: the first two are skipped as the key and the
    // value, then b is appended, giving "a = b".
    if (pieces.size() > 2) {
      // A value may contain " = ": join the rest back, dropping pieces that repeat the key
      // or the value joined so far.
      for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] != pieces[0] && pieces[i] != pieces[1]) pieces[1] += " = " + pieces[i];
    }
    const std::string& key = pieces[0];
    std::string value = ReplaceEscapedNewlines(pieces[1]);
    // The first line with a key wins; later ones are logged and dropped before they reach Add.
    if (!seen.insert(key).second) {
      engine::Log::Warning("Lokalizasyon yüklenirken aynı Key' lere sahip değerler bulundu (" + key + ")");
      continue;
    }
    Add(key, value);
  }
}

std::string TeskLocalization::Get(const std::string& key) {
  if (!localizationLoaded) {
    engine::Log::Warning("[Localization] Localization hasn't been loaded yet.");
    return key;
  }
  if (auto it = _index.find(key); it != _index.end()) return _entries[it->second].second;
  if (_keysAsTexts) return key;  // said once when the table was read
  engine::Log::Warning("[Localization] Could not find the key " + key);
  return key;
}

std::string TeskLocalization::Get(engine::SceneObject& object, const std::string& key) {
  // Registers by address, once per object. During a language change LoadKey comes through here
  // again and finds its object already listed.
  const bool registered = std::any_of(localizeObjects.begin(), localizeObjects.end(),
                                      [&](const auto& ref) { return ref.Get() == &object; });
  if (!registered) localizeObjects.emplace_back(&object);
  return Get(key);
}

void TeskLocalization::Set(const std::string& key, const std::string& value) {
  // Loading clears the entries, so it has to happen before the value is stored, or a later load
  // would discard it.
  if (!localizationLoaded) Load();
  if (auto it = _index.find(key); it != _index.end()) {
    _entries[it->second].second = value;  // same place in the order
    return;
  }
  Add(key, value);
}

// The index takes the list size before the append, which is the new entry's position. The key must
// be new: a repeated one would leave its older entry in the list but out of reach of lookups.
void TeskLocalization::Add(const std::string& key, const std::string& value) {
  _index[key] = _entries.size();
  _entries.emplace_back(key, value);
}

void TeskLocalization::ResetForTests() {
  localizationLoaded = false;
  currentLanguage = "Example";
  localizeObjects.clear();
  _keysAsTexts = false;
  _entries.clear();
  _index.clear();
}
