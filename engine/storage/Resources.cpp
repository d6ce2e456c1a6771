/*
 * Finds the assets folder and reads text files from below it. A request is first checked as text,
 * then turned into one or two candidate files under Root(), and the first that exists as a regular
 * file is read whole. The root is worked out on first need and then kept behind a mutex, unless
 * SetRoot has named one. LoadText logs its failures, while ReadText hands the reason back to the
 * caller.
 */
#include "engine/storage/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct RootState {
  std::mutex mutex;
  std::string root;  // empty until found or set
};

// A function-local static, so it is ready even when a resource is asked for during static
// initialisation.
RootState& State() {
  static RootState state;
  return state;
}

// True when `path` lies inside `folder`, both taken as absolute paths without links.
bool Inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  const fs::path relative = p.lexically_relative(f);
  // The comparison goes by path components, so /build2 is not inside /build: the relative path is
  // ../build2. A folder counts as inside itself (the result is "."), and an empty result means the
  // two cannot be related.
  return !relative.empty() && *relative.begin() != "..";
}

std::string FindRoot() {
  // A non-empty variable wins and is taken as it stands, without a check that the folder exists.
  if (const char* env = std::getenv("GRAVELMOOR_ASSETS"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, the empty name makes FolderFor return GM_DATA_DIR.
  return Resources::FolderFor(ec ? std::string() : exe.string());
}

// Only relative paths that stay below the root; checked on the text, before touching the disk.
bool StaysInside(std::string_view path) {
  // File calls end a name at a NUL byte, so the path opened would differ from the one checked
  // here.
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  const fs::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole components: "a..b" passes, while "a/../b" is refused even though it would end
  // up below the root.
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Gives the files to try, in order and never empty, so callers may use front(). "intro" gives
// intro.txt; "map.json" gives map.json.txt, then map.json; "intro.txt" gives only itself.
std::vector<fs::path> Candidates(const fs::path& root, std::string_view path) {
  const std::string name(path);
  if (EndsWith(name, ".txt")) return {root / name};
  std::vector<fs::path> files{root / (name + ".txt")};
  if (fs::path(name).has_extension()) files.push_back(root / name);
  return files;
}

std::optional<std::string> ReadFile(const fs::path& file, std::string_view path) {
  std::ifstream in(file, std::ios::binary);
  std::string text;
  // An empty file leaves the stream good, so it yields an empty string rather than a failure.
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || in.bad()) {
    Log::Warning("[Resources] Cannot read the resource \"{}\" ({}).", path, file.string());
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!StaysInside(path)) {
    Log::Warning("[Resources] Refused the resource path \"{}\": it must stay inside the assets folder.", path);
    return std::nullopt;
  }
  const std::vector<fs::path> files = Candidates(Root(), path);
  std::error_code ec;
  // The first existing candidate settles the result: if it cannot be read, the next one is not
  // tried.
  for (const fs::path& file : files)
    if (fs::is_regular_file(file, ec)) return ReadFile(file, path);
  Log::Warning("[Resources] Missing the text resource \"{}\" (looked for {}).", path, files.front().string());
  return std::nullopt;
}

// Follows the same steps as LoadText without its warnings; problem is written only on failure.
std::optional<std::string> Resources::ReadText(std::string_view path, std::string& problem) {
  if (!StaysInside(path)) {
    problem = "refused: the path must stay inside the assets folder";
    return std::nullopt;
  }
  const std::vector<fs::path> files = Candidates(Root(), path);
  std::error_code ec;
  for (const fs::path& file : files) {
    if (!fs::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in && !in.bad()) return text;
    problem = fmt::format("cannot be read ({})", file.string());
    return std::nullopt;
  }
  problem = fmt::format("missing (looked for {})", files.front().string());
  return std::nullopt;
}

std::string Resources::Root() {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  // FindRoot runs with the mutex held, so nothing it calls may come back to Root() or SetRoot():
  // the mutex is not recursive.
  if (s.root.empty()) s.root = FindRoot();
  return s.root;
}

// Tries the folder placed relative to the executable, then the source assets for a program run
// from the build tree, then GM_DATA_DIR.
std::string Resources::FolderFor(const std::string& executable) {
  std::error_code ec;
  if (!executable.empty()) {
    const fs::path beside = (fs::path(executable).parent_path() / GM_DATA_FROM_BINARY).lexically_normal();
    if (fs::is_directory(beside, ec)) return beside.string();
    if (Inside(executable, GM_BUILD_DIR)) return GM_SOURCE_DIR "/assets";
    if (!fs::is_directory(GM_DATA_DIR, ec)) return beside.string();  // missing: the warnings name where it should be
  }
  return GM_DATA_DIR;
}

void Resources::SetRoot(const std::string& root) {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  // Setting an empty root makes the next Root() search again.
  s.root = root;
}

}  // namespace engine
