#pragma once
// Backdrop: the dimming behind a popup. It covers the whole window whatever its own rectangle
// (a popup scaled in from its centre still dims every corner at once) and fades in over
// `fadeDuration` of real time when shown, so that a paused game's popup fades too. While its
// rectangle is scaled down below a third (a popup closing by shrinking, or waiting at scale 0)
// it fades out again. It takes pointers over its rectangle like any graphic.
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Backdrop : public Graphic {
 public:
  float fadeDuration = 0.2f;

  void OnEnable() override;
  void Update() override;
  void Emit(const DrawContext& context) override;
  void Inspect(Inspector& inspector) const override;

  // 0 hidden to 1 fully shown.
  float Shown() const { return _shown; }

 private:
  float _shown = 0;
};

}  // namespace engine::ui
