#include "app/GameWindow.h"

#include <cstdio>
#include <string>

#include "art/icons/IconPainter.h"

namespace app {
namespace {

constexpr int kIconSize = 64;  // the task bar's icon; the desktop scales it
constexpr int kDisplayAttempts = 4;
constexpr double kDisplayRetrySeconds = 0.5;

int NoDisplay(const std::string& reason) {
  std::fprintf(stderr, "gravelmoor: no display found (%s); run with --headless, or under xvfb-run\n", reason.c_str());
  return 2;
}

}  // namespace

std::optional<GameWindow> GameWindow::Open(const Options& options, bool playerInput, int& exitCode) {
  if (std::string reason = engine::SdlWindow::NoDisplayReason(); !reason.empty()) {
    exitCode = NoDisplay(reason);
    return std::nullopt;
  }
  std::string error;
  engine::WindowSettings settings;
  settings.size = {options.width, options.height};
  settings.fullscreen = options.fullscreen;
  settings.playerInput = playerInput;
  engine::Bitmap icon = art::IconPainter::PaintAppIcon(kIconSize);
  settings.iconSize = icon.width;
  settings.iconRgba = std::move(icon.rgba);
  GameWindow opened;
  // A game nobody can see would run on unseen and unending. A display that is busy starting
  // (a virtual one under load) may miss one try, so it gets a few before the game gives up.
  std::string invisible;
  for (int attempt = 0; attempt < kDisplayAttempts; ++attempt) {
    if (attempt > 0) engine::SdlWindow::Sleep(kDisplayRetrySeconds);
    opened.window = engine::SdlWindow::Open(settings, error);
    if (!opened.window) {
      exitCode = NoDisplay(error);
      return std::nullopt;
    }
    invisible = engine::SdlWindow::InvisibleDriverProblem();
    if (invisible.empty()) break;
    opened.window.reset();
  }
  if (!invisible.empty()) {
    exitCode = NoDisplay(invisible);
    return std::nullopt;
  }
  opened.gl = engine::GlRenderer::Create(error);
  if (!opened.gl) {
    std::fprintf(stderr, "gravelmoor: cannot draw in this window: %s\n", error.c_str());
    exitCode = 1;
    return std::nullopt;
  }
  return opened;
}

}  // namespace app
