/*
 * Requests pass from Show() straight to Open(), or through _waiting to Update(), which opens at
 * most one a frame. CurrentClosed() judges the popup by its active state and scale, and _seenOpen
 * keeps one that is still growing from zero from passing as closed.
 */
#include "presentation/hud/PopupQueue.h"

#include <algorithm>

#include "engine/core/Inspector.h"
#include "engine/core/Time.h"

namespace VellTemplate {
namespace {

// How far the popup has grown in: its own scale times its window's (its first child).
float OpenScale(const engine::SceneObject& popup) {
  float scale = popup.transform.LocalScale().x;
  if (const engine::Transform* window = popup.transform.Child(0)) scale *= window->LocalScale().x;
  return scale;
}

constexpr float kSeenOpen = 0.5f;
constexpr float kShrunk = 0.01f;

}  // namespace

void PopupQueue::Show(engine::SceneObject* popup, std::function<void()> open) {
  if (!open) return;
  Request request{popup, std::move(open)};
  // A request also waits behind earlier ones, even when nothing is up, so the order holds.
  if (_heldFor > 0 || !CurrentClosed() || !_waiting.empty()) {
    _waiting.push_back(std::move(request));
    return;
  }
  Open(std::move(request));
}

// Holds do not add up: asking for 0.5 s with 1.7 s left changes nothing.
void PopupQueue::HoldFor(float seconds) { _heldFor = std::max(_heldFor, seconds); }

void PopupQueue::Open(Request request) {
  _current = request.popup;
  _seenOpen = false;
  request.open();
}

bool PopupQueue::CurrentClosed() {
  engine::SceneObject* popup = _current.Get();
  if (!popup || !popup->ActiveInHierarchy()) return true;
  const float scale = OpenScale(*popup);
  if (scale >= kSeenOpen) _seenOpen = true;
  return _seenOpen && scale < kShrunk;
}

void PopupQueue::Update() {
  _heldFor = std::max(0.0f, _heldFor - engine::Time::UnscaledDeltaTime());
  const bool closed = CurrentClosed();
  if (closed) _current.Reset();
  if (!closed || _heldFor > 0 || _waiting.empty()) return;
  // Taken off the queue before it opens, since its callback may call Show() and add to _waiting.
  Request next = std::move(_waiting.front());
  _waiting.pop_front();
  Open(std::move(next));
}

void PopupQueue::Inspect(engine::Inspector& inspector) const {
  const int waiting = Waiting();
  GM_INSPECT(inspector, _current, waiting, _heldFor);
}

}  // namespace VellTemplate
