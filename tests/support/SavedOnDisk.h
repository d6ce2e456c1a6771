#pragma once
// SavedOnDisk: what a save file holds right now, read straight from its table. A second store
// cannot open a profile that the game holds (it is locked), and tests must see what a killed or
// crashed game would have left behind, not what is in memory.
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/storage/Database.h"

namespace testsupport {

class SavedOnDisk {
 public:
  explicit SavedOnDisk(const std::string& path) { _open = _db.Open(path); }
  bool IsOpen() const { return _open; }
  std::optional<std::int64_t> Int(const std::string& key) { return Raw(key, 0); }
  std::optional<float> Float(const std::string& key) {
    const std::optional<std::int64_t> bits = Raw(key, 1);
    if (!bits) return std::nullopt;
    return std::bit_cast<float>(static_cast<std::uint32_t>(*bits));
  }

 private:
  std::optional<std::int64_t> Raw(const std::string& key, int kind) {
    engine::Statement s = _db.Prepare("SELECT value FROM prefs WHERE key = ?1 AND kind = ?2");
    s.Bind(1, key).Bind(2, kind);
    if (s.Step() != engine::StepResult::Row) return std::nullopt;
    return s.Int(0);
  }

  engine::Database _db;
  bool _open = false;
};

}  // namespace testsupport
