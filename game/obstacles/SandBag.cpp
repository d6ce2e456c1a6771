#include "game/obstacles/SandBag.h"

void SandBag::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, isActive);
}
