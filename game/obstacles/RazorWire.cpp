#include "game/obstacles/RazorWire.h"

void RazorWire::Inspect(engine::Inspector& inspector) const { inspector.Field("isActive", isActive); }
