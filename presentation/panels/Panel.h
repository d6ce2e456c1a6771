#pragma once
// Panel: a full-screen part of the game screen, shown and hidden as a whole, at once or with a
// fade of the canvas group on its own scene object.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace VellTemplate {

class Panel : public engine::Component {
 public:
  // The canvas group on the panel's object, looked up at every access; nullptr (and a warning)
  // when the object carries none.
  engine::ui::CanvasGroup* group() const;

  void Active(bool isActive);
  // A fade-in starts from the current alpha; a fade-out deactivates the object when it ends.
  void ActiveSmooth(bool isActive, float duration, std::function<void()> onComplete = {});

 protected:
  Panel() = default;
};

}  // namespace VellTemplate
