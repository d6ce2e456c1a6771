/*
 * Remembers which enemy kinds were faced; IsMet and Meet share Key, so spellings that differ only
 * in case reach the same entry.
 */
#include "game/state/MetEnemies.h"

#include <cctype>

#include "engine/storage/Prefs.h"

namespace VellTemplate {

std::string MetEnemies::Key(std::string_view kind) {
  std::string key = "met-";
  for (const char c : kind) key += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// An absent entry reads as 0, not met.
bool MetEnemies::IsMet(std::string_view kind) { return engine::Prefs::GetInt(Key(kind), 0) == 1; }

bool MetEnemies::Meet(std::string_view kind) {
  if (IsMet(kind)) return false;
  engine::Prefs::SetInt(Key(kind), 1);
  return true;
}

}  // namespace VellTemplate
