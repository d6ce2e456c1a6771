#pragma once
// The template's settings panel on the start screen, under the settings button: a round button that
// unfolds a sound button (the sound manager's registry: the interface's own sounds) and a
// vibration button, each crossed out while its switch is off. The switches are the data
// manager's, so that a flip here is the game's at once.
#include "engine/core/SceneObject.h"
#include "presentation/hud/SettingsPanel.h"
#include "scenes/HudFactory.h"

VellTemplate::SettingsPanel* BuildTemplateSettings(HudFactory& f, engine::SceneObject* screen);
