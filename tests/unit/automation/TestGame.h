#pragma once
// A small game for the automation's tests: a loading scene that opens the game scene after 30
// frames, and a game scene with inspectable components, random walkers and a HUD of buttons.
#include <sstream>
#include <string>

#include "automation/GameHost.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Component.h"

namespace autotest {

// Inspectable state of every kind and a few public operations.
class Counter : public engine::Component {
 public:
  int count = 0;
  std::string label = "start";
  bool busy = false;
  float ratio = 0.5f;
  std::vector<int> items{1, 2, 3};
  int level = 0;  // from the preferences, as the game reads its saved level

  void Awake() override;
  void Inspect(engine::Inspector& inspector) const override;
  bool Invoke(std::string_view method, const std::vector<engine::Value>& args) override;
};

// Moves by a random step each frame: the run's random sequence shows in its position.
class Walker : public engine::Component {
 public:
  int steps = 0;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};

// Sums the scaled time steps, so that a replay's time steps show in the state. A hidden
// window pauses time, as it pauses the game.
class Clock : public engine::Component {
 public:
  double elapsed = 0;
  void Start() override;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};

// What the raw input queue delivered: pointer phases, the last position, Space presses.
class TouchTracker : public engine::Component {
 public:
  int downs = 0, moves = 0, ups = 0, spaces = 0;
  float lastX = 0, lastY = 0;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;
};

// Opens the game scene after `frames` frames, as a loading scene does.
class Loader : public engine::Component {
 public:
  int frames = 30;
  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  int _seen = 0;
};

class TestGameHost : public automation::GameHost {
 public:
  bool Boot(engine::Engine& engine, bool straightIntoGame) override;
  bool failBoot = false;
};

struct ScriptRun {
  automation::RunResult result;
  std::string out;
  std::string err;
};

// Runs a script text against the test game.
ScriptRun RunScript(const std::string& text, automation::RunnerOptions options = {});

}  // namespace autotest
