#pragma once
// BotFinger: a bot's one finger on the touch screen. A bot asks for a tap, a press, a slide
// or a lift; the finger does it a reaction time later (drawn anew for each gesture), misses
// its aim by a random error, and does one thing a frame, as a real finger would: a tap is a
// press in one frame and a lift in the next.
#include <cstdint>
#include <deque>
#include <random>

#include <glm/vec2.hpp>

namespace automation {

struct BotSkill {
  double reactionSeconds = 0.35;  // mean time from seeing to touching
  double reactionSpread = 0.1;    // its standard deviation
  double fastestReaction = 0.18;
  float aimError = 0.35f;         // standard deviation of a touch on the field, in ground units
  float tapError = 5;             // standard deviation of a tap on a button, in window pixels
};

class BotFinger {
 public:
  enum class Kind { Press, Move, Lift };
  struct Touch {
    Kind kind;
    glm::vec2 screen;
    double at;  // unscaled seconds
  };

  BotFinger(BotSkill skill, std::uint32_t seed);

  // A reaction time from now, for the next gesture.
  double ReactFrom(double now);
  // A ground point as the finger meets it: off by the aim error.
  glm::vec2 Aim(glm::vec2 ground);
  glm::vec2 AimButton(glm::vec2 screen);

  void Add(Kind kind, glm::vec2 screen, double at);
  void Tap(glm::vec2 screen, double at);
  // Hands the touch that is due now to the game's input, one a frame.
  void Frame(double now);
  bool Busy() const { return !_touches.empty(); }
  bool Down() const { return _down; }
  double LastTouchAt() const { return _lastAt; }
  const BotSkill& Skill() const { return _skill; }
  std::mt19937& Random() { return _random; }

 private:
  BotSkill _skill;
  std::mt19937 _random;
  std::deque<Touch> _touches;
  bool _down = false;
  glm::vec2 _at{0, 0};
  double _lastAt = 0;
};

}  // namespace automation
