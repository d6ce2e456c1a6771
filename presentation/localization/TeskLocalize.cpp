/*
 * Puts the table's text into a label, or the picture it names into an image, on the same scene
 * object. The label is tried first, so an object with both components gets only the text.
 */
#include "presentation/localization/TeskLocalize.h"

#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/localization/LocalizedPictures.h"
#include "presentation/localization/TeskLocalization.h"

void TeskLocalize::LoadKey() {
  engine::SceneObject& object = GetSceneObject();
  if (auto* text = object.GetComponent<engine::ui::Text>()) {
    text->text = TeskLocalization::Get(object, Key);
    return;
  }
  if (auto* image = object.GetComponent<engine::ui::Image>()) {
    // Folder and name are joined without a separator, so the entry must end with its own slash:
    // "Localized/FRENCH/" and "title" give "Localized/FRENCH/title". If no picture is found, the
    // image keeps its current sprite.
    filePath = TeskLocalization::Get(object, "FilePath");
    const std::string picture = filePath + TeskLocalization::Get(object, Key);
    if (auto sprite = LocalizedPictures::Find(picture)) image->sprite = *sprite;
    else engine::Log::Warning("TeskLocalize on \"" + object.Name() + "\": no picture \"" + picture + "\"");
  }
}

void TeskLocalize::Inspect(engine::Inspector& inspector) const {
  GM_INSPECT(inspector, Key, filePath);
}

bool TeskLocalize::Invoke(std::string_view method, const std::vector<engine::Value>& args) {
  return engine::Methods(*this, method, args) GM_METHODS(LoadKey) || Component::Invoke(method, args);
}
