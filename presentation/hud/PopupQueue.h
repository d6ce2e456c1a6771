#pragma once
// PopupQueue: at most one popup at a time. A popup asked for while another is up (or while the
// queue is held, as the win screen counts its reward) waits its turn; the next one opens the
// frame after the one before it has closed, in the order they were asked for. A popup counts
// as closed once it is inactive, or once it has been seen open and has shrunk back to nothing
// (the unlock screens close by scaling to zero and stay active).
//
//   queue->Show(rateUsPopup, [this] { OpenRateUs(); });
//   queue->HoldFor(1.7f);  // real seconds
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace VellTemplate {

class PopupQueue : public engine::Component {
 public:
  // Opens `popup` now with `open`, or when its turn comes.
  void Show(engine::SceneObject* popup, std::function<void()> open);
  // No popup of the queue opens before `seconds` of real time from now.
  void HoldFor(float seconds);

  // The popup that is up, if any.
  engine::SceneObject* Current() const { return _current.Get(); }
  int Waiting() const { return static_cast<int>(_waiting.size()); }

  void Update() override;
  void Inspect(engine::Inspector& inspector) const override;

 private:
  struct Request {
    engine::Ref<engine::SceneObject> popup;
    std::function<void()> open;
  };
  void Open(Request request);
  bool CurrentClosed();

  std::deque<Request> _waiting;
  engine::Ref<engine::SceneObject> _current;
  bool _seenOpen = false;
  float _heldFor = 0;
};

}  // namespace VellTemplate
