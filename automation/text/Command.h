#pragma once
// Command: one checked line of a script, ready to run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "automation/text/Expression.h"
#include "engine/core/Value.h"

namespace automation {

enum class CommandKind {
  Seed, PrefSet, PrefSetFloat, PrefClear, Boot, Frames, Wait, Until, Click,
  Press, Move, Release, PressWorld, MoveWorld, Key, Call, Expect, Print, Dump, Screenshot,
  Repeat, End  // a block: the commands between them run `count` times
};

// Class, Class[i] or Class[i].Method as a command names it.
struct InstanceName {
  std::string className;
  int index = -1;  // -1: the single instance
  std::string member;
  std::string source;
};

struct Command {
  CommandKind kind = CommandKind::Frames;
  int line = 0;
  std::string text;        // the line as written, without its comment
  std::string name;        // pref key, click target, key name, dump class, screenshot file
  std::int64_t count = 0;  // frames, seed, repeat times
  double number = 0;       // wait and within seconds, pref values
  float x = 0, y = 0;      // canvas point, or ground point (x, z)
  bool bootGame = false;
  bool atInstance = false;  // press-world / move-world at a component's object
  InstanceName instance;    // call target, press-world target
  std::vector<engine::Value> args;
  Expression expression;
  std::size_t partner = 0;  // repeat: the index of its end; end: the index of its repeat
};

}  // namespace automation
