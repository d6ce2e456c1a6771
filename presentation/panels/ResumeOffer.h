#pragma once
// ResumeOffer: a level that was being played when the app last closed, offered on the start
// screen as "continue level N". The window run makes the offer before the game boots and reads
// the answer after each frame; the start screen shows it and answers it.
namespace VellTemplate {

class ResumeOffer {
 public:
  enum class Answer { None, Taken, Declined };

  static void Make(int level);  // 0: nothing to offer
  static int Level();           // 0 when there is no open offer
  static void Take();
  static void Decline();
  // The answer since the last call, once; the offer is closed by either answer.
  static Answer TakeAnswer();
};

}  // namespace VellTemplate
