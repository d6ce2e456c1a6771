#include "engine/storage/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <iterator>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct RootState {
  std::mutex mutex;
  std::string root;  // empty until found or set
};

RootState& State() {
  static RootState state;
  return state;
}

std::string FindRoot() {
  if (const char* env = std::getenv("GRAVELMOOR_ASSETS"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
      if (dir == dir.root_path()) break;
    }
  }
  return GM_SOURCE_DIR "/assets";
}

// Only relative paths that stay below the root; checked on the text, before touching the disk.
bool StaysInside(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  const fs::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const fs::path& part : p)
    if (part == "..") return false;
  return true;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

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
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || in.bad()) {
    Log::Warning(fmt::format("[Resources] Cannot read the resource \"{}\" ({}).", path, file.string()));
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path) {
  if (!StaysInside(path)) {
    Log::Warning(fmt::format("[Resources] Refused the resource path \"{}\": it must stay inside the assets folder.", path));
    return std::nullopt;
  }
  const std::vector<fs::path> files = Candidates(Root(), path);
  std::error_code ec;
  for (const fs::path& file : files)
    if (fs::is_regular_file(file, ec)) return ReadFile(file, path);
  Log::Warning(fmt::format("[Resources] Missing the text resource \"{}\" (looked for {}).", path, files.front().string()));
  return std::nullopt;
}

std::string Resources::Root() {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.root.empty()) s.root = FindRoot();
  return s.root;
}

void Resources::SetRoot(const std::string& root) {
  RootState& s = State();
  std::lock_guard lock(s.mutex);
  s.root = root;
}

}  // namespace engine
