#pragma once
// EndGameEvent: raised once per level when it ends; listeners receive true on victory.
#include "engine/core/Event.h"

class EndGameEvent : public engine::Event<bool> {};
