// --remind: what the user's timer runs while the game is closed. Posts the reminders of the save
// that came due through the desktop's notification service, each at most once, and exits 0
// whatever the desktop lacks (the log says what). The icons are painted from the game's art, as
// the installed icon is, into the save's folder.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameSetup.h"
#include "app/Runs.h"
#include "art/icons/IconPainter.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/storage/Database.h"
#include "engine/storage/Prefs.h"
#include "services/Reminders.h"
#include "services/SessionBusDesktop.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr int kSmallIconPixels = 64;
constexpr int kLargeIconPixels = 256;

// Written beside and renamed over, so that a server reading it never sees half a file.
std::string PaintIcon(const fs::path& folder, const char* name, int pixels) {
  const fs::path file = folder / (std::string(name) + ".png");
  const fs::path part = folder / (std::string(name) + ".png.part");
  std::string error;
  std::error_code ec;
  if (!engine::ImageFile::WritePngWithAlpha(art::IconPainter::PaintAppIcon(pixels), part.string(), error)) {
    engine::Log::Warning("Reminders: the icon {} could not be written: {}", name, error);
    return {};
  }
  fs::rename(part, file, ec);
  if (ec) {
    engine::Log::Warning("Reminders: the icon {} could not be written to {}: {}", name, file.string(), ec.message());
    fs::remove(part, ec);
    return {};
  }
  return file.string();
}

ReminderIcons PaintIcons(const fs::path& saveFile) {
  const fs::path folder = fs::absolute(saveFile).parent_path() / "icons";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Warning("Reminders: no folder for the icons at {}: {}", folder.string(), ec.message());
    return {};
  }
  return {PaintIcon(folder, "icon_1", kSmallIconPixels), PaintIcon(folder, "icon_2", kLargeIconPixels)};
}

}  // namespace

int RunRemind(const Options& options) {
  ApplyReminderClock();
  const std::string path = options.prefsPath.value_or(engine::DefaultPrefsPath());
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    engine::Log::Info("Reminders: no save at {}; nothing to post", path);
    return 0;
  }
  if (!engine::Prefs::Open(path)) {
    if (engine::Prefs::HeldElsewhere()) engine::Log::Info("Reminders: the game is running; nothing posted");
    engine::Prefs::Close();
    return 0;
  }
  Reminders::SetDesktop(std::make_unique<SessionBusDesktop>());
  Reminders::PostDue(*engine::Prefs::Db(), [&] { return PaintIcons(engine::Prefs::Db()->Path()); });
  Reminders::SetDesktop(nullptr);
  engine::Prefs::Close();
  return 0;
}

}  // namespace app
