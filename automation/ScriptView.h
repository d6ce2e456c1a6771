#pragma once
// ScriptView: something that watches a script run. A window draws every frame and writes the
// script's screenshots; a run without a view (headless) skips `screenshot` and says so.
#include <string>

namespace engine {
class Engine;
}

namespace automation {

class ScriptView {
 public:
  virtual ~ScriptView() = default;
  // The run's fresh engine, before the game boots; Detach comes before the engine goes.
  virtual void Attach(engine::Engine& engine) = 0;
  virtual void Detach() = 0;
  // After every frame; false once the viewer has closed the window, which stops the run.
  virtual bool FrameDone() = 0;
  // The last frame drawn, as a PNG; false with the reason in `error`.
  virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace automation
