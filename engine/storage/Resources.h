#pragma once
// Resources: the game's data files by path under the assets folder, e.g.
// LoadText("Localization/ENGLISH") reads assets/Localization/ENGLISH.txt. The folder is
// GRAVELMOOR_ASSETS when set, else the one FolderFor gives for the running executable. A
// missing resource is reported as absent with a warning; a path that would leave the folder
// (`..`, absolute) is refused.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  // The path may carry the ".txt" or leave it out; a path with another extension
  // ("scenes/game.json") is also read as it is when no ".txt" file of that name exists.
  static std::optional<std::string> LoadText(std::string_view path);
  // The same without a log line: nullopt with `problem` saying what is wrong ("missing (looked
  // for ...)", "cannot be read"), for a caller that reports it in its own words.
  static std::optional<std::string> ReadText(std::string_view path, std::string& problem);

  static std::string Root();
  // The assets folder of a game binary at `executable`: the installed data folder beside it
  // (share/gravelmoor, reached from the binary's own folder, so that an installed tree can be
  // moved); else, for a binary of this build tree, the source tree's assets; else the data
  // folder of the prefix it was built for. An installed binary never reads the source tree.
  static std::string FolderFor(const std::string& executable);
  // Overrides the assets folder (tests); an empty path goes back to finding it.
  static void SetRoot(const std::string& root);
};

}  // namespace engine
