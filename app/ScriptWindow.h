#pragma once
// ScriptWindow: shows a script run in a window at the pace of real time (a frame of the
// script's virtual 1/60 s at most 60 times a second) and writes its screenshots. The window
// only watches: its mouse and keys never reach the game, which sees only the script.
#include <memory>

#include "app/GameWindow.h"
#include "app/WindowRenderer.h"
#include "automation/ScriptView.h"

namespace app {

class ScriptWindow : public automation::ScriptView {
 public:
  explicit ScriptWindow(GameWindow window);
  ~ScriptWindow() override;

  void Attach(engine::Engine& engine) override;
  void Detach() override;
  bool FrameDone() override;
  bool Screenshot(const std::string& path, std::string& error) override;

 private:
  GameWindow _window;
  std::unique_ptr<WindowRenderer> _renderer;
  double _frameStart = 0;
};

}  // namespace app
