#pragma once
// The ways `gravelmoor` can run; main() picks one from the options. Each returns the exit code.
#include "app/Options.h"

namespace app {

int RunHeadless(const Options& options);  // boots the game, runs it briefly, prints a summary
int RunScript(const Options& options);    // --script, headless or watched in a window
int RunReplay(const Options& options);    // --headless --replay
int RunWindow(const Options& options);    // the desktop game (also --demo, --screenshot)
int RunArtSheet(const Options& options);  // --art-sheet FILE.png: every model, effect and icon in a labelled grid
int RunBot(const Options& options);       // --headless --bot POLICY: a balance bot plays the campaign
int RunRemind(const Options& options);    // --remind: posts the reminders that came due

}  // namespace app
