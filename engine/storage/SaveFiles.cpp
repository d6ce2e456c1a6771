/*
 * Moves save files by renaming and makes the folders that hold them, using POSIX calls. A move
 * renames first and syncs the containing folder last, since a rename is durable only once the
 * directory itself is on disk. Operations that can fail return false and put the reason in
 * `error`.
 */
#include "engine/storage/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

namespace engine::SaveFiles {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kCompanions = {"-journal", "-wal", "-shm"};

// Does not follow a symbolic link, so a dangling link still counts as a taken name.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Best effort: the rename is already done, so a folder that cannot be opened is passed over. A
// bare file name has an empty parent, hence ".".
void SyncFolder(const std::string& file) {
  fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string AsideName(const std::string& path, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  const std::string base = fmt::format("{}.corrupt-{}", path, stamp.data());
  std::string name = base;
  // Each try starts again from `base`, giving "-2" and then "-3", not "-2-3".
  for (int n = 2; Exists(name); ++n) name = fmt::format("{}-{}", base, n);
  return name;
}

// The main file goes first: if its rename fails, the companions are still beside it under matching
// names. `movedTo` is set even then.
bool MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
  movedTo = AsideName(path, std::time(nullptr));
  if (std::rename(path.c_str(), movedTo.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // A journal left beside a fresh file would be played back into it.
  for (const char* suffix : kCompanions) {
    // SQLite finds these files by name, so each one takes the new name plus its own suffix.
    const std::string from = path + suffix;
    if (Exists(from)) std::rename(from.c_str(), (movedTo + suffix).c_str());
  }
  SyncFolder(path);
  return true;
}

bool Replace(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  SyncFolder(to);
  return true;
}

bool MakePrivateFolders(const std::string& folder, std::string& error) {
  fs::path made;
  for (const fs::path& part : fs::path(folder)) {
    made /= part;
    std::error_code ec;
    if (fs::is_directory(made, ec)) continue;
    // EEXIST is let through because another process may have made the folder since the check
    // above; the second is_directory then tells a folder from a file.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
      error = fmt::format("cannot create the folder {} ({})", made.string(), std::strerror(errno));
      return false;
    }
    if (!fs::is_directory(made, ec)) {
      error = fmt::format("cannot create the folder {} (something that is not a folder is in the way)", made.string());
      return false;
    }
    ::chmod(made.c_str(), 0700);  // mkdir applied the umask
  }
  return true;
}

void RemoveJournals(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : kCompanions) fs::remove(path + suffix, ec);
}

}  // namespace engine::SaveFiles
