#include "game/obstacles/RazorWire.h"

void RazorWire::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, isActive);
}
