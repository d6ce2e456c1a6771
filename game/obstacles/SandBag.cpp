#include "game/obstacles/SandBag.h"

void SandBag::Inspect(engine::Inspector& inspector) const { inspector.Field("isActive", isActive); }
