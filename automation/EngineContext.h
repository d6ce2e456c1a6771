#pragma once
// EngineContext: answers the paths of script expressions from the running game (fields,
// positions, counts, objects, preferences, the log, time and scene).
#include <string>

#include "automation/ClassIndex.h"
#include "automation/text/Evaluator.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace automation {

class EngineContext : public EvalContext {
 public:
  // Null until the game boots; paths that need it are then an error.
  void SetEngine(engine::Engine* engine) {
    _engine = engine;
    _classes = ClassIndex{};
  }
  engine::Engine* GetEngine() const { return _engine; }

  Lookup Read(const Operand& operand) override;

  // The single instance (index -1) or the i-th live component of the class; null with the
  // reason in `why` (Missing when there is none now).
  engine::Component* FindInstance(const std::string& className, int index, Lookup& why) const;

 private:
  Lookup ReadField(const Operand& operand) const;
  Lookup ReadObject(const Operand& operand) const;
  static Lookup ReadPref(const std::string& key);

  engine::Engine* _engine = nullptr;
  mutable ClassIndex _classes;
};

}  // namespace automation
