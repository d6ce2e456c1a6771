/*
 * Finds the user's unit folder and puts a request's two files there, each by way of a temporary
 * file. Folder only reads the environment; Write creates the folder, stops at the first failure
 * and describes it in problem.
 */
#include "services/UserUnitFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/storage/SaveFiles.h"

namespace {

namespace fs = std::filesystem;

std::optional<fs::path> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty value is refused too: its first character is the terminator, not '/'.
  if (value == nullptr || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

bool WriteFile(const fs::path& file, const std::string& text, std::string& problem) {
  const fs::path part = file.string() + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open also ends up here, as the stream keeps its error state. Leaving the block
    // closes the file before Replace renames it.
    if (!out.flush()) {
      problem = fmt::format("{} could not be written", part.string());
      return false;
    }
  }
  std::string error;
  if (engine::SaveFiles::Replace(part.string(), file.string(), error)) return true;
  problem = fmt::format("{} could not be written: {}", file.string(), error);
  // A separate error code, so that a failed removal does not disturb the message already in
  // problem.
  std::error_code ec;
  fs::remove(part, ec);
  return false;
}

}  // namespace

std::optional<std::string> UserUnitFiles::Folder() {
  if (auto config = AbsoluteVariable("XDG_CONFIG_HOME")) return (*config / "systemd" / "user").string();
  if (auto home = AbsoluteVariable("HOME")) return (*home / ".config" / "systemd" / "user").string();
  return std::nullopt;
}

bool UserUnitFiles::Write(const std::string& folder, const UserTimerRequest& request, std::string& problem) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    problem = fmt::format("no folder {}: {}", folder, ec.message());
    return false;
  }
  // The service goes first, so that a newly written timer finds the service it names. If the timer
  // then fails, the service file stays in the folder.
  return WriteFile(fs::path(folder) / request.serviceUnit, request.ServiceFile(), problem) &&
         WriteFile(fs::path(folder) / request.timerUnit, request.TimerFile(), problem);
}
