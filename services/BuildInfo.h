#pragma once
// BuildInfo: what this binary is — the game's version (the VERSION of the top CMakeLists, the one
// place it is set) and the commit it was built from ("unknown" outside a git checkout, with
// "-modified" when tracked files differed from it).
#include <string>
#include <string_view>

class BuildInfo {
 public:
  static std::string_view Version();
  static std::string_view Commit();
  // "gravelmoor 1.2.3 (commit 0123456789ab)": the answer to --version.
  static std::string Describe();
};
