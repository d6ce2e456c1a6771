#pragma once
// MainLoopMailbox: calls handed over from any thread, run later on the game loop. An ad
// network may answer on its own thread, at any later moment or at once from inside the call;
// its owner posts each answer here and drains the box in its Update.
//
//   auto post = _mailbox.Poster();          // safe to keep after the owner is gone
//   network.Load([post](Ad ad) { post([ad] { ... }); });
//   void Update() override { _mailbox.Drain(); }
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class MainLoopMailbox {
 public:
  using Post = std::function<void(std::function<void()>)>;

  MainLoopMailbox();
  // Queues a call for the next Drain; does nothing once this mailbox is gone.
  Post Poster() const;
  // Runs the queued calls in the order they came; a call posted while draining waits for the next.
  void Drain();

 private:
  struct Box {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
  };
  std::shared_ptr<Box> _box;
};
