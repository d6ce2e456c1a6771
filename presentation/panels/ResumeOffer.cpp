/*
 * Keeps one process-wide offer that moves from open (level above 0) to answered (level 0 with an
 * answer) to read.
 */
#include "presentation/panels/ResumeOffer.h"

namespace VellTemplate {
namespace {

struct Offer {
  int level = 0;
  ResumeOffer::Answer answer = ResumeOffer::Answer::None;
};

Offer& TheOffer() {
  static Offer offer;
  return offer;
}

}  // namespace

// A negative level counts as no offer, and an answer not yet read is dropped.
void ResumeOffer::Make(int level) { TheOffer() = {level > 0 ? level : 0, Answer::None}; }
int ResumeOffer::Level() { return TheOffer().level; }

void ResumeOffer::Take() {
  // With no open offer the earlier answer stays, so a second click cannot replace it.
  if (TheOffer().level == 0) return;
  TheOffer() = {0, Answer::Taken};
}

void ResumeOffer::Decline() {
  if (TheOffer().level == 0) return;
  TheOffer() = {0, Answer::Declined};
}

ResumeOffer::Answer ResumeOffer::TakeAnswer() {
  const Answer answer = TheOffer().answer;
  TheOffer().answer = Answer::None;
  return answer;
}

}  // namespace VellTemplate
