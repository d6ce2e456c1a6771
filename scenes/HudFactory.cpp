/*
 * Builds the HUD's scene objects and puts images, labels and buttons on them. Node and Fill create
 * and size a rectangle, Paint asks LookFor for a sprite, tint and symbol to suit that size, and
 * Picture, Bar, Caption and Button combine these steps. An object therefore needs its size before
 * it is painted. Button alone subscribes nothing to the clicks; that takes Bind or Answer.
 */
#include "scenes/HudFactory.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/UIManager.h"
#include "presentation/localization/TeskLocalize.h"

using engine::ui::RectTransform;

// Both anchors sit at the same point, so sizeDelta is the rectangle's own size and does not follow
// the parent's.
engine::SceneObject* HudFactory::Node(const std::string& name, engine::SceneObject* parent, glm::vec2 anchor,
                                      glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
  engine::SceneObject* object = _scene.CreateObject(name, parent ? &parent->transform : nullptr);
  RectTransform& rect = RectTransform::Of(*object);
  rect.SetAnchors(anchor, anchor);
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

engine::SceneObject* HudFactory::Fill(const std::string& name, engine::SceneObject* parent, float inset) {
  engine::SceneObject* object = _scene.CreateObject(name, parent ? &parent->transform : nullptr);
  RectTransform& rect = RectTransform::Of(*object);
  rect.Stretch();
  // On a stretched rectangle sizeDelta is added to the parent's size: an inset of 10 gives -20,
  // which takes 10 off each side.
  rect.sizeDelta = glm::vec2(-2 * inset);
  return object;
}

engine::SceneObject* HudFactory::SafeArea(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* object = _scene.CreateObject(name, parent ? &parent->transform : nullptr);
  RectTransform::Of(*object).FitSafeArea();
  return object;
}

// The lookup goes by name, so the SafeArea node has to be named after its panel: for "gamePanel"
// the first try is "gamePanel.safe".
engine::SceneObject* HudFactory::Screen(engine::Scene& scene, const std::string& panel) {
  if (engine::SceneObject* safe = scene.Find(panel + ".safe")) return safe;
  return scene.Find(panel);
}

void HudFactory::Backdrop(engine::SceneObject* object) {
  auto* backdrop = object->AddComponent<engine::ui::Backdrop>();
  // Only the colour is taken, and the Dim look does not depend on size, so {1, 1} does as well as
  // any other.
  backdrop->color = LookFor(HudIcon::Dim, {1, 1}).color;
}

// Switches off the object it is given and returns that same object, so a call can wrap Node or
// Fill.
engine::SceneObject* HudFactory::Hidden(engine::SceneObject* object) {
  object->SetActive(false);
  return object;
}

engine::ui::Image* HudFactory::Paint(engine::SceneObject* object, HudIcon icon) {
  // The size is read once, here. A rounded shape is made for it, so resizing the object afterwards
  // would distort the corners.
  const glm::vec2 size = RectTransform::Of(*object).Size();
  const HudLook look = LookFor(icon, size);
  auto* image = object->AddComponent<engine::ui::Image>();
  image->sprite = look.sprite;
  image->color = look.color;
  if (!look.symbol.empty()) {
    engine::SceneObject* symbol = Fill(object->Name() + ".symbol", object);
    // The symbol scales with the shorter side: 200 x 100 gives a font size of 58. Label raises the
    // size to kReadableFontSize when that side is below about 48.
    Label(symbol, look.symbol, std::min(size.x, size.y) * 0.58f, true, look.symbolColor);
  }
  return image;
}

engine::ui::Image* HudFactory::Picture(const std::string& name, engine::SceneObject* parent, HudIcon icon,
                                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::ui::Image* image = Paint(Node(name, parent, anchor, position, size), icon);
  // A picture laid over a button must let the press through to it.
  image->raycastTarget = false;
  return image;
}

engine::ui::Image* HudFactory::Bar(engine::SceneObject* parent, const std::string& fillName, HudIcon fill, glm::vec2 size,
                                   HudIcon back) {
  Picture(fillName + ".back", parent, back, Anchor::Center, {0, 0}, size);
  // Created after the background so that it lies on top, and 12 smaller both ways, which leaves a
  // rim of 6: a 400 x 40 bar holds a 388 x 28 fill.
  engine::ui::Image* bar = Picture(fillName, parent, fill, Anchor::Center, {0, 0}, size - glm::vec2(12));
  bar->fillMethod = engine::ui::FillMethod::Horizontal;
  bar->fillOrigin = engine::ui::FillOrigin::Left;
  return bar;
}

engine::ui::Text* HudFactory::Label(engine::SceneObject* object, const std::string& text, float fontSize, bool bold,
                                    glm::vec4 color, engine::ui::TextAnchor alignment) {
  auto* label = object->AddComponent<engine::ui::Text>();
  label->text = text;
  // A size of 60 may shrink to 36; 40 would allow 24 but stops at 28; a request for 20 is set at
  // 28 and cannot shrink.
  label->fontSize = std::max(fontSize, kReadableFontSize);
  label->fontStyle = bold ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal;
  label->color = color;
  label->alignment = alignment;
  // Long words of some languages: the text shrinks to fit rather than break inside a word.
  label->minFontSize = std::max(fontSize * kSmallestFontShare, kReadableFontSize);
  label->raycastTarget = false;
  return label;
}

engine::ui::Text* HudFactory::KeyLabel(engine::SceneObject* object, const std::string& key, float fontSize, bool bold,
                                       glm::vec4 color, engine::ui::TextAnchor alignment) {
  engine::ui::Text* label = Label(object, key, fontSize, bold, color, alignment);
  object->AddComponent<TeskLocalize>(key);
  return label;
}

engine::ui::Text* HudFactory::Caption(engine::SceneObject* parent, const std::string& key, float fontSize, bool bold,
                                      glm::vec4 color) {
  return KeyLabel(Fill(parent->Name() + ".caption", parent), key, fontSize, bold, color);
}

engine::ui::Button* HudFactory::Button(const std::string& name, engine::SceneObject* parent, HudIcon icon,
                                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& caption,
                                       float fontSize) {
  engine::SceneObject* object = Node(name, parent, anchor, position, size);
  // Unlike a Picture, the face keeps its raycastTarget, because presses have to land on it. The
  // symbol and the caption are Labels, which let them pass.
  engine::ui::Image* face = Paint(object, icon);
  auto* button = object->AddComponent<engine::ui::Button>();
  button->transition = engine::ui::ButtonTransition::ColorTintAndScale;
  button->pressedScale = kPressedScale;
  button->fadeDuration = kPressFade;
  button->targetGraphic = face;
  if (!caption.empty()) Caption(object, caption, fontSize);
  return button;
}

void HudFactory::Answer(engine::ui::Button* button) {
  if (!button) return;
  button->onClick.Subscribe(button, [] {
    VellTemplate::SoundManager::PlayNamed("click");
    // Looked up at the click, not when subscribing, so the button may be built before the
    // UIManager. While there is none, the click sounds without a vibration.
    const auto* ui = VellTemplate::UIManager::_uiManager;
    if (ui && ui->isVibrationOn) engine::Haptics::Play(engine::HapticKind::LightImpact);
  });
}
